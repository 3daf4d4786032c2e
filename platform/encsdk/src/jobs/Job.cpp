/*
 * Holds what an encode needs and runs it on the calling thread, so Encode returns only when the
 * run has ended. Another thread ends a run through EndRun, which signals the event that was handed
 * to the run. Input, profile and clip information move together through storage and swapping,
 * while the event source, the stop event and the running mark belong to the one object.
 */
#include "jobs/Job.h"

#include "encoding/EncodeRun.h"
#include "foundation/PropertyBag.h"

// The status sinks are reached two ways: source_ is the face given to callers and sinks_ the plain
// pointer for the run, usable only while source_ keeps the object.
Job::Job() : sinks_(new StatusSinks), stop_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
  source_ = InterfacePtr<IStatusEventSource>(sinks_);
  PropertyBag::Create(clipInformation_.Receive());
}

HRESULT Job::GetClipInformation(ITypedPropertyBag** information) {
  if (!information) return E_POINTER;
  *information = nullptr;
  return clipInformation_.IsSet() ? clipInformation_.CopyTo(information) : E_OUTOFMEMORY;
}

HRESULT Job::GetHeld(std::vector<HeldList>* lists) {
  // The order here (input, profile, clip information) is the stored order, and PutHeld reads by
  // the same positions.
  if (!lists) return E_POINTER;
  *lists = {HeldOne(input_.Get()), HeldOne(profile_.Get()), HeldOne(clipInformation_.Get())};
  return S_OK;
}

HRESULT Job::PutHeld(std::vector<HeldList>* lists) {
  // Taken into locals first, so a list that does not fit leaves the job as it was. Clip
  // information must be present; input and profile are not checked for being set.
  InterfacePtr<ITypedPropertyBag> input;
  InterfacePtr<IKVMediaProfile> profile;
  InterfacePtr<ITypedPropertyBag> clipInformation;
  if (!lists || lists->size() != 3 || !TakeOne((*lists)[0], input) || !TakeOne((*lists)[1], profile) ||
      !TakeOne((*lists)[2], clipInformation) || !clipInformation.IsSet()) {
    return E_FAIL;
  }
  input_ = std::move(input);
  profile_ = std::move(profile);
  clipInformation_ = std::move(clipInformation);
  return S_OK;
}

void Job::SwapMore(SdkObject& other) {
  // The event source and the run stay with each object.
  auto& same = static_cast<Job&>(other);
  std::swap(input_, same.input_);
  std::swap(profile_, same.profile_);
  std::swap(clipInformation_, same.clipInformation_);
}

HRESULT Job::Encode(ULONG) {
  // One run at a time. The stop event is cleared before the run is marked,
  // so a stop that comes once the run is marked is never lost.
  if (running_) return E_FAIL;
  ResetEvent(stop_.Get());
  // Two threads can both pass the first check; the exchange lets one of them run and gives the
  // other E_FAIL.
  if (InterlockedCompareExchange(&running_, 1, 0) != 0) return E_FAIL;
  const HRESULT hr = EncodeRun(this, profile_.Get(), *sinks_, stop_.Get()).Execute();
  InterlockedExchange(&running_, 0);
  return hr;
}

HRESULT Job::EndRun() {
  // Success is returned even when nothing is running.
  if (running_) SetEvent(stop_.Get());
  return S_OK;
}

HRESULT Job::GetEventSource(IUnknown** source) {
  if (!source) return E_POINTER;
  source_.AddRefTo(source);
  return S_OK;
}

HRESULT Job::GetInput(ITypedPropertyBag** input) {
  if (!input) return E_POINTER;
  *input = nullptr;
  return input_.IsSet() ? input_.CopyTo(input) : E_FAIL;
}

HRESULT Job::SetInput(ITypedPropertyBag* input) {
  input_ = InterfacePtr<ITypedPropertyBag>(input);  // none clears it
  return S_OK;
}

HRESULT Job::SetMediaProfile(IKVMediaProfile* profile) {
  if (!profile) return E_INVALIDARG;
  profile_ = InterfacePtr<IKVMediaProfile>(profile);
  return S_OK;
}

HRESULT Job::GetMediaProfile(ULONG index, IKVMediaProfile** profile) {
  if (!profile) return E_POINTER;
  *profile = nullptr;
  // A job has a single profile, so 0 is the only valid index.
  if (index != 0) return E_INVALIDARG;
  return profile_.IsSet() ? profile_.CopyTo(profile) : E_FAIL;
}
