#include "encoding/RunOutputFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/util/FileBeside.h"
#include "core/util/MoveOver.h"
#include "jobmodel/BagString.h"
#include "jobmodel/JobFace.h"
#include "jobmodel/TimeValueFace.h"
#include "media/MediaTools.h"

namespace {

constexpr std::uint32_t kAudioIntervalMs = 100;
constexpr std::uint32_t kKeyframeSeconds = 1;

struct InputFacts {
  ULONG durationMs = 0;
  double frameRate = 25.0;
  ULONG width = 320;
  ULONG height = 240;
};

InputFacts ReadInputFacts(ITypedPropertyBag* jobBag, ULONG fallbackMs) {
  InputFacts facts;
  facts.durationMs = fallbackMs;
  InterfacePtr<IKVJob> job;
  InterfacePtr<ITypedPropertyBag> input;
  if (FAILED(job.QueryFrom(jobBag)) || FAILED(job->GetInput(input.Receive())) || !input.IsSet()) return facts;
  InterfacePtr<IUnknown> object;
  InterfacePtr<IKVTimeValue> time;
  LONGLONG milliseconds = 0;
  if (SUCCEEDED(input->GetObject("duration", object.Receive())) && SUCCEEDED(time.QueryFrom(object.Get())) &&
      SUCCEEDED(time->GetMilliseconds(&milliseconds)) && milliseconds > 0) {
    facts.durationMs = static_cast<ULONG>(milliseconds);
  }
  double rate = 0.0;
  if (SUCCEEDED(input->GetDouble("videoFrameRate", &rate)) && rate > 0.0) facts.frameRate = rate;
  input->GetUInt32("videoFrameWidth", &facts.width);
  input->GetUInt32("videoFrameHeight", &facts.height);
  return facts;
}

// Bytes a packet of `interval` ms carries at `bitrate` bits a second; one
// at least, so that every packet is there.
std::uint32_t PayloadFor(ULONG bitrate, std::uint32_t interval) {
  return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(static_cast<ULONGLONG>(bitrate) * interval / 8000));
}

bool AddStream(ITypedPropertyBag* stream, ULONG audienceBitrate, const InputFacts& facts,
               editor::FileDescription& file) {
  const std::string type = BagString(stream, "pluginType");
  ULONG bitrate = 0;
  stream->GetUInt32("avgBitrate", &bitrate);
  if (bitrate == 0) bitrate = audienceBitrate;
  editor::StreamDescription description;
  std::string codec;
  if (type == "videoStream") {
    description.mimeType = "video/x-qv-tavivideo";
    description.interval = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::lround(1000.0 / facts.frameRate)));
    description.keyEvery = std::max<std::uint32_t>(1, kKeyframeSeconds * 1000 / description.interval);
    codec = "TV10:" + std::to_string(facts.width) + "x" + std::to_string(facts.height);
  } else if (type == "audioStream") {
    description.mimeType = "audio/x-qv-taviaudio";
    description.interval = kAudioIntervalMs;
    codec = "tvau:0";
  } else {
    return true;  // a stream of another kind writes nothing
  }
  description.payload = PayloadFor(bitrate, description.interval);
  std::string error;
  if (!editor::ParseCodecDescription(description.mimeType, description.interval, codec, description.typeData, error)) return false;
  file.streams.push_back(std::move(description));
  return true;
}

// The file's streams, one per stream of the profile's audiences; E_FAIL
// for a codec the file cannot describe.
HRESULT DescribeOutput(ITypedPropertyBag* job, IKVMediaProfile* profile, ULONG fallbackMs,
                       editor::FileDescription& file) {
  const InputFacts facts = ReadInputFacts(job, fallbackMs);
  file.duration = std::max<ULONG>(1, facts.durationMs);
  InterfacePtr<IKVAudienceCollection> audiences;
  std::string names;
  // Without audiences the file holds headers and no streams.
  const ULONG count =
      SUCCEEDED(profile->GetAudiences(audiences.Receive())) && audiences.IsSet() ? audiences->GetAudienceCount() : 0;
  for (ULONG a = 0; a < count; ++a) {
    InterfacePtr<IKVAudience> audience;
    if (FAILED(audiences->GetAudience(a, audience.Receive()))) continue;
    ULONG total = 0;
    audience->GetUInt32("avgBitrate", &total);
    for (ULONG s = 0; s < audience->GetStreamCount(); ++s) {
      InterfacePtr<ITypedPropertyBag> stream;
      if (SUCCEEDED(audience->GetStream(s, stream.Receive())) && !AddStream(stream.Get(), total, facts, file)) {
        return E_FAIL;
      }
    }
    names += (names.empty() ? "" : ";") + BagString(audience.Get(), "name");
  }
  if (count > 1) file.audiences = names;
  return S_OK;
}

// A finished file that cannot take the destination's place is the run's
// work: it goes under a name that says it is finished, with the
// destination's extension, or stays under its own when even that fails.
std::string KeepFinished(const std::string& finished, const std::string& destination) {
  const std::size_t name = destination.find_last_of("\\/:") + 1;
  const std::size_t dot = destination.rfind('.');
  const std::string extension = dot != std::string::npos && dot > name ? destination.substr(dot) : std::string();
  const std::string kept = MakeFileBeside(destination, "finished", extension.c_str());
  if (kept.empty()) return finished;
  if (MoveFileExA(finished.c_str(), kept.c_str(), MOVEFILE_REPLACE_EXISTING)) return kept;
  DeleteFileA(kept.c_str());
  return finished;
}

}  // namespace

HRESULT WriteRunOutputFile(const char* path, ITypedPropertyBag* job, IKVMediaProfile* profile, ULONG fallbackMs,
                           HANDLE stop, std::string& kept) {
  kept.clear();
  if (!path || !job || !profile) return E_POINTER;
  editor::FileDescription file;
  HRESULT result = DescribeOutput(job, profile, fallbackMs, file);
  if (FAILED(result)) return result;
  // Refused before anything is written, as putting it in place would be.
  if (IsReadOnlyFile(path)) return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
  // Beside the destination, never in the temporary folder: putting it in
  // place is then a rename on one volume, and until then the user's file is
  // as it was.
  const std::string finished = MakeFileBeside(path, "kvo");
  if (finished.empty()) return HRESULT_FROM_WIN32(GetLastError());
  result = editor::GenerateMediaFile(finished.c_str(), file);
  if (SUCCEEDED(result) && WaitForSingleObject(stop, 0) == WAIT_OBJECT_0) result = E_ABORT;
  if (FAILED(result)) {
    DeleteFileA(finished.c_str());
    return result;
  }
  const DWORD placed = MoveOver(finished, path);
  if (placed == ERROR_SUCCESS) return S_OK;
  kept = KeepFinished(finished, path);
  return HRESULT_FROM_WIN32(placed);
}
