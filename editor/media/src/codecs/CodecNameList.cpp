/*
 * Turns the codec table into a list of name, code and flavor, and looks up display names in it.
 * Fill has to run before Find or GetName can succeed; audio codecs come first, then video codecs.
 */
#include "media/CodecNameList.h"

#include <cstring>
#include <new>

#include "core/com/Result.h"
#include "media/CodecTable.h"
#include "media/FourCC.h"

namespace editor {

HRESULT CodecNameList::Fill() {
  entries_.clear();
  CodecTable table = {};
  if (GetCodecTable(&table) != 0) return KV_E_NO_CODEC_TABLE;
  try {
    for (std::uint32_t i = 0; i < table.audioCount; ++i) {
      entries_.push_back({table.audioNames[i], FourCCText(table.audioIds[i].id), table.audioIds[i].flavor});
    }
    for (std::uint32_t i = 0; i < table.videoCount; ++i) {
      entries_.push_back({table.videoNames[i], FourCCText(table.videoIds[i].id), table.videoIds[i].flavor});
    }
  } catch (const std::bad_alloc&) {
    // Leaves an empty list and not half of one.
    entries_.clear();
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT CodecNameList::Find(const char* code, std::uint32_t flavor, std::uint32_t* index) const {
  if (code == nullptr || index == nullptr) return E_POINTER;
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    // The code is compared with regard to case, and the flavor must match too.
    if (entries_[i].flavor == flavor && std::strcmp(entries_[i].code.c_str(), code) == 0) {
      *index = i;
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT CodecNameList::GetName(std::uint32_t index, CRefString& name) const {
  if (index >= entries_.size()) return E_INVALIDARG;
  if (entries_[index].name.IsEmpty()) return KSO_E_WRONGSTATE;
  name = entries_[index].name;
  return S_OK;
}

// For a codec not in the list the name becomes the code itself while the failure is still
// returned, so the caller has something to show.
HRESULT GetCodecName(const CodecNameList& list, const char* code, std::uint32_t flavor, CRefString& name) {
  std::uint32_t index = 0;
  const HRESULT found = list.Find(code, flavor, &index);
  if (FAILED(found)) {
    name = code;
    return found;
  }
  return list.GetName(index, name);
}

}  // namespace editor
