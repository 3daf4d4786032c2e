/*
 * Plays through an encode with timed waits, posting status to the sinks as it goes. Execute runs
 * an optional first pass and a last pass, then delivers to each destination it can get, but only
 * if the passes succeeded.
 */
#include "EncodeRun.h"

#include <cstdio>

#include "encsdk/EncodeRunKeys.h"

EncodeRun::EncodeRun(ITypedPropertyBag* job, IKVMediaProfile* profile, StatusSinks& sinks, HANDLE stop)
    : job_(job), profile_(profile), sinks_(sinks), stop_(stop), stepMs_(kEncodeStepDefaultMs) {
  ULONG step = kEncodeStepDefaultMs;
  if (SUCCEEDED(job_->GetUInt32(kEncodeStepKey, &step))) stepMs_ = step;
  ULONG failAt = 0;
  if (SUCCEEDED(job_->GetUInt32(kEncodeFailAtKey, &failAt))) failAt_ = static_cast<LONG>(failAt);
}

// The stop event doubles as the timer: a timeout means the step has elapsed, and any other result
// ends the pass with E_ABORT.
bool EncodeRun::WaitStep() { return WaitForSingleObject(stop_, stepMs_) == WAIT_TIMEOUT; }

HRESULT EncodeRun::Execute() {
  sinks_.Post(kStatusRunStarted);
  BOOL twoPass = FALSE;
  job_->GetBool("enableTwoPass", &twoPass);
  if (twoPass) {
    sinks_.Post(kStatusFirstPass);
    const HRESULT hr = RunPass(false);
    if (FAILED(hr)) return hr;
    sinks_.Post(kStatusPassEnded);
    sinks_.Post(kStatusSecondPass);
  }
  HRESULT hr = RunPass(true);
  if (FAILED(hr) || !profile_) return hr;
  const ULONG count = profile_->GetDestinationCount();
  for (ULONG index = 0; index < count; ++index) {
    InterfacePtr<ITypedPropertyBag> destination;
    if (FAILED(profile_->GetDestination(index, destination.Receive()))) continue;
    // A failed destination does not keep the later ones from being delivered, but the run as a
    // whole then returns E_FAIL.
    if (FAILED(Deliver(destination.Get()))) hr = E_FAIL;
  }
  return hr;
}

HRESULT EncodeRun::RunPass(bool last) {
  for (LONG percent = kEncodeProgressStep; percent <= 100; percent += kEncodeProgressStep) {
    if (!WaitStep()) return E_ABORT;
    // Tested before the post, so the failing percentage is never reported: with steps of 10 and a
    // limit of 25, 10 and 20 are posted and 30 fails. A negative limit means no failure.
    if (last && failAt_ >= 0 && percent >= failAt_) return E_FAIL;
    sinks_.Post(kStatusProgress, percent);
  }
  return S_OK;
}

HRESULT EncodeRun::Deliver(ITypedPropertyBag* destination) {
  sinks_.Post(kStatusDestinationOpened, nullptr, nullptr, destination);
  sinks_.Post(kStatusDestinationMerging, 100, destination);
  const char* file = nullptr;
  if (SUCCEEDED(destination->GetString("actualOutputFilename", &file)) && file && *file) {
    FILE* out = std::fopen(file, "wb");
    if (!out) {
      sinks_.Post(kStatusDestinationFailed, static_cast<LONG>(GetLastError()), destination);
      return E_FAIL;
    }
    std::fputs("KV stand-in output\n", out);
    std::fclose(out);
  }
  sinks_.Post(kStatusDestinationDone, 0, destination);
  return S_OK;
}
