/*
 * Small reads of a job's media profile, its audiences and destinations, plus the bare title of a
 * path.
 */
#include "engine/JobQueries.h"

// *count is written only on success, so a caller can tell an unreadable profile from one with no
// audiences; JobAudienceCount gives 0 for both.
bool ReadJobAudienceCount(JobRecord* job, LONG* count) {
  InterfacePtr<IKVMediaProfile> profile;
  InterfacePtr<IKVAudienceCollection> audiences;
  if (!job || !job->sdkJob.IsSet() || FAILED(job->sdkJob->GetMediaProfile(0, profile.Receive())) ||
      FAILED(profile->GetAudiences(audiences.Receive())) || !audiences.IsSet()) {
    return false;
  }
  *count = static_cast<LONG>(audiences->GetAudienceCount());
  return true;
}

LONG JobAudienceCount(JobRecord* job) {
  LONG count = 0;
  ReadJobAudienceCount(job, &count);
  return count;
}

std::vector<InterfacePtr<ITypedPropertyBag>> JobDestinations(IKVJob* job) {
  std::vector<InterfacePtr<ITypedPropertyBag>> destinations;
  InterfacePtr<IKVMediaProfile> profile;
  if (!job || FAILED(job->GetMediaProfile(0, profile.Receive()))) return destinations;
  const ULONG count = profile->GetDestinationCount();
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<ITypedPropertyBag> destination;
    // Unreadable destinations are left out, so positions here may differ from the profile's.
    if (SUCCEEDED(profile->GetDestination(i, destination.Receive()))) destinations.push_back(destination);
  }
  return destinations;
}

// "C:\jobs\news.v2.ctjf" gives "news.v2": only the last extension goes.
std::string FileTitle(const std::string& path) {
  const size_t slash = path.rfind('\\');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}
