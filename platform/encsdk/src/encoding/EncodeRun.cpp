/*
 * Drives a job's run by the clock, as timed steps with status posts, and hands the result to the
 * profile's destinations. The constructor reads the step settings and prepares the filters'
 * meters; Execute then starts the streams, announces the servers, runs one or two passes and
 * delivers to each destination in turn. Passes advance through WaitStep, which adds to elapsedMs_;
 * the streams and the output file both use that total. The stop handle ends any wait early, and
 * the run then results in E_ABORT.
 */
#include "encoding/EncodeRun.h"

#include <cstring>
#include <string>

#include "encoding/RunOutputFile.h"
#include "encsdk/EncodeRunKeys.h"
#include "jobmodel/DestinationFace.h"
#include "jobmodel/JobFace.h"
#include "prefilters/Prefilter.h"

// Both settings are optional. Without a step the default length stays; a fail point of 0 or more
// makes the last pass end in E_FAIL once progress reaches it.
EncodeRun::EncodeRun(ITypedPropertyBag* job, IKVMediaProfile* profile, StatusSinks& sinks, HANDLE stop)
    : job_(job), profile_(profile), sinks_(sinks), stop_(stop), stepMs_(kEncodeStepDefaultMs) {
  ULONG step = kEncodeStepDefaultMs;
  if (SUCCEEDED(job_->GetUInt32(kEncodeStepKey, &step))) stepMs_ = step;
  ULONG failAt = 0;
  if (SUCCEEDED(job_->GetUInt32(kEncodeFailAtKey, &failAt))) failAt_ = static_cast<LONG>(failAt);
  BeginMeters();
}

// Reaches the filters by way of the job's input. With no input or no filter chain there is nothing
// to meter, and the run goes on without it.
void EncodeRun::BeginMeters() {
  InterfacePtr<IKVJob> job;
  InterfacePtr<ITypedPropertyBag> input;
  InterfacePtr<IKVFilterChain> chain;
  if (FAILED(job.QueryFrom(job_)) || FAILED(job->GetInput(input.Receive())) || !input.IsSet() ||
      FAILED(chain.QueryFrom(input.Get()))) {
    return;
  }
  // Two channels are assumed when the input does not state a number.
  ULONG channels = 2;
  input->GetUInt32("audioChannels", &channels);
  for (ULONG index = 0; index < chain->GetFilterCount(); ++index) {
    InterfacePtr<ITypedPropertyBag> filter;
    InterfacePtr<ISdkObject> object;
    if (FAILED(chain->GetFilter(index, filter.Receive())) || FAILED(object.QueryFrom(filter.Get())) ||
        !IsEqualCLSID(object->ClassId(), CLSID_KVPrefilter)) {
      continue;
    }
    // One class id is one C++ class of this DLL.
    static_cast<Prefilter*>(filter.Get())->SetMeterChannels(static_cast<LONG>(channels));
  }
}

// Anything but a timeout, a failed wait included, counts as a stop. Time is added only for steps
// waited out in full.
bool EncodeRun::WaitStep() {
  if (WaitForSingleObject(stop_, stepMs_) != WAIT_TIMEOUT) return false;
  elapsedMs_ += stepMs_;
  for (const auto& stream : streams_) stream->AdvanceRun(elapsedMs_);
  return true;
}

namespace {

// A destination without a plugin type is not a server, so Execute and Deliver treat it as a file.
bool IsServer(ITypedPropertyBag* destination) {
  const char* type = nullptr;
  if (FAILED(destination->GetString("pluginType", &type)) || !type) return false;
  return std::strcmp(type, "pushServer") == 0 || std::strcmp(type, "k4PushServer") == 0 ||
         std::strcmp(type, "pullServer") == 0;
}

bool IsAudioStream(ITypedPropertyBag* stream) {
  const char* type = nullptr;
  return SUCCEEDED(stream->GetString("pluginType", &type)) && type && std::strcmp(type, "audioStream") == 0;
}

// Gives 0 when no rate is set, which BeginStreams takes as unknown.
ULONG BitrateOf(ITypedPropertyBag* bag) {
  ULONG bitrate = 0;
  bag->GetUInt32("avgBitrate", &bitrate);
  return bitrate;
}

}  // namespace

// Collects an audience's streams before starting any, because the audio stream whose rate is
// needed may come after the video.
void EncodeRun::BeginStreams() {
  InterfacePtr<IKVAudienceCollection> audiences;
  if (!profile_ || FAILED(profile_->GetAudiences(audiences.Receive())) || !audiences.IsSet()) return;
  for (ULONG a = 0; a < audiences->GetAudienceCount(); ++a) {
    InterfacePtr<IKVAudience> audience;
    if (FAILED(audiences->GetAudience(a, audience.Receive()))) continue;
    std::vector<InterfacePtr<ITypedPropertyBag>> streams;
    ULONG audio = 0;
    for (ULONG s = 0; s < audience->GetStreamCount(); ++s) {
      InterfacePtr<ITypedPropertyBag> stream;
      if (FAILED(audience->GetStream(s, stream.Receive()))) continue;
      // The audience's rate less its first audio stream's is what video gets.
      if (IsAudioStream(stream.Get()) && audio == 0) audio = BitrateOf(stream.Get());
      streams.push_back(stream);
    }
    const ULONG total = BitrateOf(audience.Get());
    for (const auto& stream : streams) {
      InterfacePtr<IStreamRun> run;
      if (FAILED(run.QueryFrom(stream.Get()))) continue;
      ULONG bitrate = BitrateOf(stream.Get());
      // With 500000 for the audience and 64000 for audio, a video stream without a rate gets
      // 436000. The comparison keeps the unsigned subtraction from wrapping when audio takes all
      // or more.
      if (bitrate == 0 && !IsAudioStream(stream.Get())) bitrate = total > audio ? total - audio : 0;
      run->BeginRun(bitrate);
      streams_.push_back(run);
    }
  }
}

void EncodeRun::ConnectServers() {
  const ULONG count = profile_ ? profile_->GetDestinationCount() : 0;
  for (ULONG index = 0; index < count; ++index) {
    InterfacePtr<ITypedPropertyBag> destination;
    const char* type = nullptr;
    if (FAILED(profile_->GetDestination(index, destination.Receive())) ||
        FAILED(destination->GetString("pluginType", &type))) {
      continue;
    }
    // A push server is sent to, a pull server waits for its players.
    if (std::strcmp(type, "pushServer") == 0 || std::strcmp(type, "k4PushServer") == 0) {
      sinks_.Post(kStatusDestinationState3, 0, destination.Get());
    } else if (std::strcmp(type, "pullServer") == 0) {
      sinks_.Post(kStatusDestinationState5, 0, destination.Get());
    }
  }
}

std::vector<InterfacePtr<ITypedPropertyBag>> EncodeRun::Destinations() const {
  std::vector<InterfacePtr<ITypedPropertyBag>> destinations;
  const ULONG count = profile_ ? profile_->GetDestinationCount() : 0;
  for (ULONG index = 0; index < count; ++index) {
    InterfacePtr<ITypedPropertyBag> destination;
    if (SUCCEEDED(profile_->GetDestination(index, destination.Receive()))) destinations.push_back(destination);
  }
  return destinations;
}

// A failed or stopped first pass returns before any file destination is opened, so Deliver is not
// called for any of them.
HRESULT EncodeRun::Execute() {
  BeginStreams();
  sinks_.Post(kStatusRunStarted);
  ConnectServers();
  BOOL twoPass = FALSE;
  job_->GetBool("enableTwoPass", &twoPass);
  if (twoPass) {
    sinks_.Post(kStatusFirstPass);
    const HRESULT hr = RunPass(false);
    if (FAILED(hr)) return hr;
    sinks_.Post(kStatusPassEnded);
    sinks_.Post(kStatusSecondPass);
  }
  // Files are written while the last pass runs; servers are sent to from
  // the start.
  const auto destinations = Destinations();
  for (const auto& destination : destinations) {
    if (IsServer(destination.Get())) continue;
    destination->Remove(kKeptOutputKey);  // an earlier run's
    sinks_.Post(kStatusDestinationOpened, nullptr, nullptr, destination.Get());
  }
  HRESULT hr = RunPass(true);
  for (const auto& destination : destinations) {
    // Goes on after a failure so that each destination gets its final status. `hr` keeps the first
    // failure and is handed to the destinations that follow.
    const HRESULT delivered = Deliver(destination.Get(), hr);
    if (SUCCEEDED(hr)) hr = delivered;
  }
  return hr;
}

HRESULT EncodeRun::RunPass(bool last) {
  for (LONG percent = kEncodeProgressStep; percent <= 100; percent += kEncodeProgressStep) {
    if (!WaitStep()) return E_ABORT;
    // Checked after the wait and before the post, so the failing step is not reported as progress:
    // in steps of 10 with a fail point of 35, 30 is posted and 40 fails.
    if (last && failAt_ >= 0 && percent >= failAt_) return E_FAIL;
    sinks_.Post(kStatusProgress, percent);
  }
  return S_OK;
}

HRESULT EncodeRun::Deliver(ITypedPropertyBag* destination, HRESULT run) {
  if (IsServer(destination)) {
    if (SUCCEEDED(run)) sinks_.Post(kStatusDestinationDone, 0, destination);
    return S_OK;
  }
  if (run == E_FAIL) {
    sinks_.Post(kStatusDestinationFailed, static_cast<LONG>(run), destination);
    return S_OK;
  }
  // A stopped run leaves the file as it was (an earlier encode's stays)
  // and reports it not complete: no merging, or no more of it.
  for (LONG percent = kEncodeProgressStep; SUCCEEDED(run) && percent <= 100; percent += kEncodeProgressStep) {
    // Merging takes half a step per post and is not added to elapsedMs_, so it does not count
    // towards the duration given to the output file.
    if (WaitForSingleObject(stop_, stepMs_ / 2) != WAIT_TIMEOUT) {
      run = E_ABORT;
    } else {
      sinks_.Post(kStatusDestinationMerging, percent, destination);
    }
  }
  if (run == E_ABORT) {
    sinks_.Post(kStatusDestinationFailed, static_cast<LONG>(run), destination);
    return run;
  }
  const char* file = nullptr;
  // A destination with no file name, or an empty one, writes nothing and is still reported done.
  if (SUCCEEDED(destination->GetString("actualOutputFilename", &file)) && file && *file) {
    std::string kept;
    const HRESULT written = WriteRunOutputFile(file, job_, profile_, elapsedMs_, stop_, kept);
    if (FAILED(written)) {
      // The destination and the record's text name a finished file kept
      // beside the destination.
      if (!kept.empty()) destination->SetString(kKeptOutputKey, kept.c_str());
      const LONG value = static_cast<LONG>(written);
      sinks_.Post(kStatusDestinationFailed, &value, kept.empty() ? nullptr : kept.c_str(), destination);
      // The actual error goes out in the status; the caller gets E_FAIL, the value this method
      // tests for in later destinations.
      return E_FAIL;
    }
  }
  sinks_.Post(kStatusDestinationDone, 0, destination);
  return S_OK;
}
