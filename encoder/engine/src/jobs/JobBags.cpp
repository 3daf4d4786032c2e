/*
 * Null-tolerant shortcuts for reading property bags and for reaching a job's profile, audiences
 * and first input.
 */
#include "engine/JobBags.h"

#include <cstring>

#include "core/text/TextFunctions.h"

// A null bag, a missing key and a null value all answer false. The comparison is case-sensitive.
bool BagTextIs(ITypedPropertyBag* bag, const char* key, const char* text) {
  const char* value = nullptr;
  return bag && SUCCEEDED(bag->GetString(key, &value)) && value && std::strcmp(value, text) == 0;
}

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

InterfacePtr<IKVMediaProfile> MediaProfileOf(const JobRecord& job) {
  InterfacePtr<IKVMediaProfile> profile;
  if (job.sdkJob.IsSet()) job.sdkJob->GetMediaProfile(0, profile.Receive());
  return profile;
}

// An unset pointer comes back if the job has no profile, so callers test IsSet.
InterfacePtr<IKVAudienceCollection> AudienceCollectionOf(const JobRecord& job) {
  InterfacePtr<IKVAudienceCollection> audiences;
  if (auto profile = MediaProfileOf(job); profile.IsSet()) profile->GetAudiences(audiences.Receive());
  return audiences;
}

InterfacePtr<ITypedPropertyBag> FirstInputOf(const JobRecord& job) {
  return job.inputs.empty() ? InterfacePtr<ITypedPropertyBag>() : job.inputs.front();
}
