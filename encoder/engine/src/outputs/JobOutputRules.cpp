/*
 * Answers questions about a job's outputs and derives their file names. The queries walk the
 * audiences or destinations of the job's first media profile and skip entries that cannot be read.
 * File names depend on the audiences: .kvvb goes with a VBR job and .kv with other jobs.
 * NormalizeOutputExtensions applies that rule to the job's file destinations.
 */
#include "engine/JobOutputRules.h"

#include <cstring>

#include "engine/JobBags.h"
#include "engine/JobQueries.h"
#include "foundation/EncodingSettings.h"

namespace {

bool IsFileDestination(ITypedPropertyBag* destination) {
  const std::string type = BagString(destination, "pluginType");
  return _stricmp(type.c_str(), "fileDestination") == 0;
}

// The result is unset when there is no job or its profile cannot be fetched, so callers test it
// before use.
InterfacePtr<IKVAudienceCollection> AudiencesOf(IKVJob* job) {
  InterfacePtr<IKVMediaProfile> profile;
  InterfacePtr<IKVAudienceCollection> audiences;
  if (job && SUCCEEDED(job->GetMediaProfile(0, profile.Receive()))) profile->GetAudiences(audiences.Receive());
  return audiences;
}

}  // namespace

// One audience with a VBR video stream is enough. Audiences without a video stream are passed
// over, so an audio-only job is not VBR here.
bool JobIsVBR(IKVJob* job) {
  auto audiences = AudiencesOf(job);
  if (!audiences.IsSet()) return false;
  const ULONG count = audiences->GetAudienceCount();
  for (ULONG index = 0; index < count; ++index) {
    InterfacePtr<IKVAudience> audience;
    InterfacePtr<ITypedPropertyBag> video;
    if (FAILED(audiences->GetAudience(index, audience.Receive())) || !FindVideoStream(audience.Get(), video.Receive()))
      continue;
    if (BagTextIs(video.Get(), "encodingType", "vbrBitrate") || BagTextIs(video.Get(), "encodingType", "vbrQuality"))
      return true;
  }
  return false;
}

bool JobHasLegacyPush(IKVJob* job) {
  InterfacePtr<IKVMediaProfile> profile;
  if (!job || FAILED(job->GetMediaProfile(0, profile.Receive()))) return false;
  const ULONG count = profile->GetDestinationCount();
  for (ULONG index = 0; index < count; ++index) {
    InterfacePtr<ITypedPropertyBag> destination;
    if (SUCCEEDED(profile->GetDestination(index, destination.Receive())) &&
        BagTextIs(destination.Get(), "pluginType", "k4PushServer"))
      return true;
  }
  return false;
}

// The comparison ignores case. The break counts a destination once even if its type appears twice
// in the list.
LONG CountDestinationsOf(JobRecord* job, std::initializer_list<const char*> types) {
  if (!job) return 0;
  LONG count = 0;
  for (const auto& destination : JobDestinations(job->sdkJob.Get())) {
    const std::string type = BagString(destination.Get(), "pluginType");
    for (const char* wanted : types) {
      if (_stricmp(type.c_str(), wanted) == 0) {
        ++count;
        break;
      }
    }
  }
  return count;
}

LONG CountFileDestinations(const JobRecord& job) {
  auto profile = MediaProfileOf(job);
  if (!profile.IsSet()) return 0;
  LONG files = 0;
  const ULONG count = profile->GetDestinationCount();
  for (ULONG index = 0; index < count; ++index) {
    InterfacePtr<ITypedPropertyBag> destination;
    if (SUCCEEDED(profile->GetDestination(index, destination.Receive())) && IsFileDestination(destination.Get()))
      ++files;
  }
  return files;
}

// With audiences, a VBR job turns clip.kv into clip.kvvb, and other jobs turn clip.kvvb into
// clip.kv. Without audiences the kind is not yet known, so both extensions are accepted and .kv is
// added only when neither is there.
std::string NormalizedOutputName(const std::string& filename, bool hasAudiences, bool vbr) {
  const size_t slash = filename.rfind('\\');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = filename.rfind('.');
  // A dot in a folder name is not an extension. In C:\a.b\clip the last dot is at 4 and the name
  // starts at 7, so the file has no extension.
  const bool hasExtension = dot != std::string::npos && dot >= nameStart;
  const std::string stem = hasExtension ? filename.substr(0, dot) : filename;
  const std::string extension = hasExtension ? filename.substr(dot) : std::string();
  const bool isKv = _stricmp(extension.c_str(), ".kv") == 0;
  const bool isKvvb = _stricmp(extension.c_str(), ".kvvb") == 0;
  if (!hasAudiences) return isKv || isKvvb ? filename : filename + ".kv";
  const char* wanted = vbr ? ".kvvb" : ".kv";
  if ((vbr && isKvvb) || (!vbr && isKv)) return filename;
  if (isKv || isKvvb) return stem + wanted;
  // A foreign extension is kept and the wanted one added after it: clip.mov becomes clip.mov.kv.
  return filename + wanted;
}

std::string NormalizedOutputNameOf(IKVJob* job, const std::string& filename) {
  auto audiences = AudiencesOf(job);
  return NormalizedOutputName(filename, audiences.IsSet() && audiences->GetAudienceCount() > 0, JobIsVBR(job));
}

HRESULT NormalizeOutputExtensions(IKVJob* job) {
  InterfacePtr<IKVMediaProfile> profile;
  if (!job) return E_POINTER;
  HRESULT hr = job->GetMediaProfile(0, profile.Receive());
  if (FAILED(hr)) return hr;
  const ULONG count = profile->GetDestinationCount();
  for (ULONG index = 0; index < count; ++index) {
    InterfacePtr<ITypedPropertyBag> destination;
    if (FAILED(profile->GetDestination(index, destination.Receive())) || !IsFileDestination(destination.Get()))
      continue;
    const std::string filename = BagString(destination.Get(), "filename");
    const std::string normalized = NormalizedOutputNameOf(job, filename);
    // Written only when the name really changes, so destinations that already fit are not touched.
    if (normalized != filename) destination->SetString("filename", normalized.c_str());
  }
  return S_OK;
}

// Unlike NormalizedOutputName, this replaces the extension of the input: D:\in\clip.avi becomes
// D:\in\clip.kv. With sameDir false only the file name is kept and put into the given folder. An
// empty folder gives a bare file name.
std::string AutoOutputPath(const std::string& input, bool sameDir, std::string folder) {
  std::string path;
  if (sameDir) {
    path = input;
  } else {
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    path = folder + FileNameOf(input);
  }
  const size_t slash = path.rfind('\\');
  const size_t dot = path.rfind('.');
  // With no dot after the last backslash there is nothing to replace, so .kv is appended.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".kv";
  return path.substr(0, dot + 1) + "kv";
}
