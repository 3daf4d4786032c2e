// The selected job's audio limiter (its "qm-prefilter-audiogain" prefilter),
// as the audio gain window sets it.
#include "engine/KestrinProduct.h"
#include "engine/PrefilterRecords.h"

namespace {

constexpr char kGainPrefilter[] = "qm-prefilter-audiogain";

// Serves both an entry already in the chain and a new record. "enabled" is written only after
// "gain" succeeded, and the first failure is returned.
HRESULT WriteGain(ITypedPropertyBag* entry, LONG enabled, float gain) {
  HRESULT hr = entry->SetDouble("gain", gain);
  if (SUCCEEDED(hr)) hr = entry->SetBool("enabled", enabled != 0 ? TRUE : FALSE);
  return hr;
}

}  // namespace

HRESULT CKestrinProduct::SetAudioGain(LONG enabled, float gain) {
  const std::vector<LONG> selection = Selection();
  // Exactly one job must be selected; with none or several the result is E_FAIL and nothing is
  // touched.
  JobRecord* job = selection.size() == 1 ? Job(selection.front()) : nullptr;
  InterfacePtr<IKVFilterChain> chain;
  HRESULT hr = job ? InputChain(job->sdkJob.Get(), chain.Receive()) : E_FAIL;
  if (FAILED(hr)) return hr;
  InterfacePtr<ITypedPropertyBag> entry;
  const bool found = SUCCEEDED(FindPrefilter(chain.Get(), kGainPrefilter, entry.Receive(), nullptr));
  // A running encode takes new values, never a changed chain.
  if (job->state == kJobEncoding || job->state == kJobState7) return found ? WriteGain(entry.Get(), enabled, gain) : S_OK;
  // A disabled limiter with a gain still counts as wanted, so its value is kept: enabled 0 with
  // gain 3 writes the entry, enabled 0 with gain 0 removes every prefilter of this name.
  const bool wanted = enabled != 0 || gain != 0.0f;
  if (found) {
    hr = wanted ? WriteGain(entry.Get(), enabled, gain) : RemoveAllPrefilters(chain.Get(), kGainPrefilter);
  } else if (wanted) {
    InterfacePtr<ITypedPropertyBag> record;
    hr = NewPrefilterRecord(jobFactory_.Get(), "audioGainPrefilter", record.Receive());
    // The record gets its values before it joins the chain, so a failed write never appends a
    // half-filled limiter.
    if (SUCCEEDED(hr)) hr = WriteGain(record.Get(), enabled, gain);
    if (SUCCEEDED(hr)) hr = AppendPrefilter(jobFactory_.Get(), chain.Get(), record.Get());
  }
  // Reached after a failed change too; `hr` still carries that failure to the caller.
  views_->ReevaluateJobReadiness(selection.front(), true);
  views_->RestartSelectedPreviews();
  return hr;
}
