// The clip information of the first selected job (title, author, ...).
#include <string>

#include "EngineLog.h"
#include "engine/JobBags.h"
#include "engine/JobQueries.h"
#include "engine/KestrinProduct.h"

// With several jobs selected only the first counts. `index` is always written, -1 for an empty
// selection, even when the clip comes back null because the job or its SDK job is missing.
InterfacePtr<ITypedPropertyBag> CKestrinProduct::FirstSelectedClip(LONG* index) {
  const std::vector<LONG> selection = Selection();
  JobRecord* job = selection.empty() ? nullptr : Job(selection.front());
  InterfacePtr<ITypedPropertyBag> clip;
  if (job && job->sdkJob.IsSet()) job->sdkJob->GetClipInformation(clip.Receive());
  *index = selection.empty() ? -1 : selection.front();
  return clip;
}

// The shared path of the text setters. `logFormat` must take exactly one string, the new text.
void CKestrinProduct::SetClipText(const char* key, const char* logFormat, ITextObject* value) {
  LONG index;
  auto clip = FirstSelectedClip(&index);
  const std::string text = NarrowText(value);
  // An unchanged text ends here, so setting the same value again neither logs nor restarts the
  // previews.
  if (!clip.IsSet() || BagTextIs(clip.Get(), key, text.c_str())) return;
  clip->SetString(key, text.c_str());
  ENGINE_LOG(kLogDiagnostic1, logFormat, text.c_str());
  // A clip was found, so the selection was not empty and `index` is a real job index.
  views_->ReevaluateJobReadiness(index, true);
  views_->RestartSelectedPreviews();
}

void CKestrinProduct::SetTitle(ITextObject* title) { SetClipText("Title", "Setting encoding title to %s.", title); }

void CKestrinProduct::SetAuthor(ITextObject* author) {
  SetClipText("Author", "Setting encoding author to %s.", author);
}

void CKestrinProduct::SetCopyright(ITextObject* copyright) {
  SetClipText("Copyright", "Setting encoding copyright to %s", copyright);
}

void CKestrinProduct::SetKeywords(ITextObject* keywords) {
  SetClipText("Keywords", "Setting encoding keywords to %s.", keywords);
}

void CKestrinProduct::SetDescription(ITextObject* description) {
  SetClipText("Description", "Setting encoding Description to %s.", description);
}

// Follows the same steps as SetClipText, for a number.
void CKestrinProduct::SetContentRating(ULONG rating) {
  LONG index;
  auto clip = FirstSelectedClip(&index);
  ULONG current = 0;
  // The read's success is checked as well as the value, because `current` starts at 0: a rating of
  // 0 on a clip that has none yet is still written instead of passing for unchanged.
  if (!clip.IsSet() || (SUCCEEDED(clip->GetUInt32("Content Rating", &current)) && current == rating)) return;
  clip->SetUInt32("Content Rating", rating);
  ENGINE_LOG(kLogDiagnostic1, "Setting encoding content rating to %u.", static_cast<unsigned>(rating));
  views_->ReevaluateJobReadiness(index, true);
  views_->RestartSelectedPreviews();
}
