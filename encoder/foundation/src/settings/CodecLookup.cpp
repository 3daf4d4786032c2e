/*
 * Looks up a codec's position in a list by its codecName, giving the first match, or -1 for no
 * match or a null name.
 */
#include "foundation/EncodingSettings.h"
#include "settings/BagReads.h"

int FindCodecIndexByName(const BagList& codecs, const char* name) {
  if (!name) return -1;
  for (size_t i = 0; i < codecs.size(); ++i) {
    const char* codecName = TextOf(codecs[i].Get(), "codecName");
    if (codecName && _stricmp(codecName, name) == 0) return static_cast<int>(i);
  }
  return -1;
}

// Unlike FindCodecIndexByName this respects case, and a codec whose flavor cannot be read does not
// match, not even for flavor 0.
int FindCodecByNameAndFlavor(const BagList& codecs, ULONG flavor, const char* name) {
  if (!name) return -1;
  for (size_t i = 0; i < codecs.size(); ++i) {
    ULONG codecFlavor = 0;
    ITypedPropertyBag* codec = codecs[i].Get();
    if (codec && SUCCEEDED(codec->GetUInt32("codecFlavor", &codecFlavor)) && codecFlavor == flavor &&
        TextIs(codec, "codecName", name)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}
