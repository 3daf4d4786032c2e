/*
 * Moves capture devices between jobs around an encode. A job's first input supplies the audio and
 * video device names, the device registry records the SDK job as owner under each name, and the
 * input is then restarted or recreated according to its "Status". ReclaimBeforeRun takes the
 * devices before a run; ReleaseAfterRun gives them up and, if asked, lines up for them again.
 */
#include "engine/CaptureInputs.h"

#include "engine/JobBags.h"
#include "engine/JobQueries.h"
#include "engine/KestrinProduct.h"
#include "jobmodel/FilterChainFace.h"
#include "jobmodel/TimeValueFace.h"

// Looks at the first input only. The queue's mutex covers just the copying of the reference, which
// keeps the input alive while its type is read outside the lock. The result is null for no job, no
// inputs or another input type.
InterfacePtr<ITypedPropertyBag> CaptureInputs::CaptureInputOf(JobRecord* job) {
  InterfacePtr<ITypedPropertyBag> input;
  {
    std::lock_guard<std::mutex> guard(product_.Queue().Mutex());
    if (job && !job->inputs.empty()) input = job->inputs.front();
  }
  return BagTextIs(input.Get(), "pluginType", "captureInput") ? input : InterfacePtr<ITypedPropertyBag>();
}

bool CaptureInputs::IsCaptureInput(JobRecord* job) { return CaptureInputOf(job).IsSet(); }

// The pair is audio first, then video; callers unpack it in that order. `input` must not be null.
std::pair<std::string, std::string> CaptureInputs::DeviceNames(ITypedPropertyBag* input) {
  InterfacePtr<ITypedPropertyBag> user;
  input->GetBag("userSpecifiedPropBag", user.Receive());
  return {product_.CaptureDeviceName(BagString(user.Get(), "audioDeviceID"), 1),
          product_.CaptureDeviceName(BagString(user.Get(), "videoDeviceID"), 0)};
}

void CaptureInputs::ReclaimBeforeRun(JobRecord* job) {
  auto input = CaptureInputOf(job);
  const std::string status = BagString(input.Get(), "Status");
  // An input in another state is left as it is, and no device is claimed for it.
  if (!input.IsSet() || (status != "Hibernating" && status != "initializationFailed")) return;
  const auto [audio, video] = DeviceNames(input.Get());
  for (const std::string& name : {audio, video}) {
    // Claim takes the device even from a present owner, who is told to give it up. Flag 0 marks
    // the claim as one that ReleaseUnflagged ends.
    if (!name.empty()) product_.Devices().Claim(name.c_str(), job->sdkJob.Get(), 0);
  }
  // A hibernating input is restarted in place; one that failed to initialize is announced again
  // below with its duration and device names.
  if (status == "Hibernating") {
    InterfacePtr<IKVCaptureInput> capture;
    if (SUCCEEDED(capture.QueryFrom(input.Get()))) capture->Restart();
    return;
  }
  InterfacePtr<ITypedPropertyBag> user;
  InterfacePtr<IUnknown> object;
  InterfacePtr<IKVTimeValue> time;
  char duration[32] = "";
  // Each step needs the one before it; if one fails, no notice is posted, though the devices stay
  // claimed.
  if (SUCCEEDED(input->GetBag("userSpecifiedPropBag", user.Receive())) &&
      SUCCEEDED(user->GetObject("duration", object.Receive())) && SUCCEEDED(time.QueryFrom(object.Get())) &&
      SUCCEEDED(time->GetText(duration, sizeof duration))) {
    // The texts live until the GUI thread has run the work: the post waits.
    product_.NotifyCaptureInput(reinterpret_cast<LONG_PTR>(duration), reinterpret_cast<LONG_PTR>(video.c_str()),
                                reinterpret_cast<LONG_PTR>(audio.c_str()), reinterpret_cast<LONG_PTR>(job));
  }
}

void CaptureInputs::ReleaseAfterRun(JobRecord* job, bool bringBack) {
  auto input = CaptureInputOf(job);
  if (!input.IsSet()) return;
  InterfacePtr<IKVCaptureInput> capture;
  // The input lets go of the devices before the registry is told, because Release calls the next
  // waiting owner at once.
  if (SUCCEEDED(capture.QueryFrom(input.Get()))) capture->GiveBackDevices();
  const auto [audio, video] = DeviceNames(input.Get());
  for (const std::string& name : {audio, video}) {
    if (!name.empty()) product_.Devices().Release(name.c_str());
  }
  if (!bringBack) return;
  bool free = true;
  for (const std::string& name : {audio, video}) {
    if (name.empty()) continue;
    job->sdkJob.Get()->AddRef();  // Acquire takes a reference over
    // Acquire stands before `&& free` so that it runs for both devices even when the first was
    // queued. If audio is queued and video is free, video is still acquired, `free` ends false and
    // the input is not woken.
    free = product_.Devices().Acquire(name.c_str(), job->sdkJob.Get(), 1) == S_OK && free;
  }
  if (free) Wake(job, input.Get());
}

// Restarts a hibernating input and recreates one that was forced or failed; with another status
// nothing happens.
void CaptureInputs::Wake(JobRecord* job, ITypedPropertyBag* input) {
  const std::string status = BagString(input, "Status");
  if (status == "Hibernating") {
    InterfacePtr<IKVCaptureInput> capture;
    if (SUCCEEDED(capture.QueryFrom(input))) capture->Restart();
    return;
  }
  if (status == "ForcedInit" || status == "initializationFailed") product_.RecreateCaptureInput(job, input);
}

// The registry is not told, so the job stays the recorded owner of its devices.
void CaptureInputs::StopInput(JobRecord* job) {
  InterfacePtr<IKVCaptureInput> capture;
  if (auto input = CaptureInputOf(job); input.IsSet() && SUCCEEDED(capture.QueryFrom(input.Get()))) {
    capture->GiveBackDevices();
  }
}

void CaptureInputs::ReinitialiseInput(JobRecord* job) {
  auto input = CaptureInputOf(job);
  if (!input.IsSet()) return;
  const auto [audio, video] = DeviceNames(input.Get());
  for (const std::string& name : {audio, video}) {
    // SetOwner overwrites the owner without calling the previous one or queueing this job, so the
    // input can be woken straight away.
    if (!name.empty()) product_.Devices().SetOwner(name.c_str(), job->sdkJob.Get(), 1);
  }
  Wake(job, input.Get());
}
