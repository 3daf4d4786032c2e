/*
 * Answers yes or no questions about an input's media and a settings bag's disable flags, with
 * anything unreadable, a null bag included, counting as no.
 */
#include "foundation/EncodingSettings.h"
#include "settings/BagReads.h"

namespace {

// The flag of an input whose status says it can deliver media.
int ReadyInputFlag(ITypedPropertyBag* input, const char* flag) {
  // A null input yields no status and ends here, before input is used below.
  const char* status = TextOf(input, "Status");
  if (!status) return 0;
  for (const char* unusable : {"Error", "initializationFailed", "Hibernating"}) {
    if (strcmp(status, unusable) == 0) return 0;
  }
  BOOL value = 0;
  return SUCCEEDED(input->GetBool(flag, &value)) && value ? 1 : 0;
}

int NotDisabled(ITypedPropertyBag* settings, const char* flag) {
  // Settings without a readable flag count as disabled: only a stored 0 gives 1.
  BOOL disabled = 1;
  return settings && SUCCEEDED(settings->GetBool(flag, &disabled)) && disabled == 0 ? 1 : 0;
}

}  // namespace

int InputHasVideo(ITypedPropertyBag* input) { return ReadyInputFlag(input, "hasVideo"); }
int InputHasAudio(ITypedPropertyBag* input) { return ReadyInputFlag(input, "hasAudio"); }
int IsVideoEnabled(ITypedPropertyBag* settings) { return NotDisabled(settings, "disableVideo"); }
int IsAudioEnabled(ITypedPropertyBag* settings) { return NotDisabled(settings, "disableAudio"); }
