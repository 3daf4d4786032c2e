/*
 * Answers yes-or-no questions about a job's media. Whether it has video or audio comes from its
 * first input, and an input that failed counts as having neither. Whether a medium is enabled
 * comes from the audience collection of the sdk job's media profile, independently of the input.
 */
#include "engine/JobMedia.h"

#include "engine/JobBags.h"
#include "engine/JobQueries.h"

namespace {

bool InputFlag(const JobRecord& job, const char* key) {
  auto input = FirstInputOf(job);
  BOOL flag = FALSE;
  return InputUsable(input.Get()) && SUCCEEDED(input->GetBool(key, &flag)) && flag;
}

bool MediumEnabled(IKVJob* job, const char* disableKey) {
  InterfacePtr<IKVMediaProfile> profile;
  InterfacePtr<IKVAudienceCollection> audiences;
  // Starts as FALSE, so a missing job, profile or collection makes the medium count as enabled.
  BOOL disabled = FALSE;
  if (job && SUCCEEDED(job->GetMediaProfile(0, profile.Receive())) && profile.IsSet() &&
      SUCCEEDED(profile->GetAudiences(audiences.Receive())) && audiences.IsSet()) {
    audiences->GetBool(disableKey, &disabled);
  }
  return !disabled;
}

}  // namespace

bool InputUsable(ITypedPropertyBag* input) {
  if (!input) return false;
  const std::string status = BagString(input, "Status");
  // Only these two texts rule an input out.
  return status != "Error" && status != "initializationFailed";
}

bool JobHasVideo(const JobRecord& job) { return InputFlag(job, "hasVideo"); }
bool JobHasAudio(const JobRecord& job) { return InputFlag(job, "hasAudio"); }
bool VideoEnabled(IKVJob* job) { return MediumEnabled(job, "disableVideo"); }
bool AudioEnabled(IKVJob* job) { return MediumEnabled(job, "disableAudio"); }

bool JobRunning(const JobRecord& job) { return job.state == kJobEncoding || job.state == kJobState7; }

InterfacePtr<IKVFilterChain> InputChainOf(const JobRecord& job) {
  InterfacePtr<IKVFilterChain> chain;
  if (auto input = FirstInputOf(job); input.IsSet()) chain.QueryFrom(input.Get());
  return chain;
}
