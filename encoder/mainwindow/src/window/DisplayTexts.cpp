/*
 * Turns job data into the words shown to the user: the name, the state and a clock time. Missing
 * data gives an empty name, no state text or "--" instead of an error.
 */
#include "mainwindow/DisplayTexts.h"

#include <cstdio>
#include <ctime>

#include "core/text/TextFunctions.h"

std::string JobName(const JobRecord& job) {
  const char* name = nullptr;
  if (!job.sdkJob.IsSet() || FAILED(job.sdkJob->GetString("name", &name)) || !name) return {};
  return name;
}

HRESULT SetJobName(const JobRecord& job, const char* name) {
  return job.sdkJob.IsSet() ? job.sdkJob->SetString("name", name) : E_FAIL;
}

// No value means the state has no wording of its own, which a caller must tell apart from an empty
// text. While encoding, the job's own status text is preferred when there is one.
std::optional<std::string> JobStateText(const JobRecord& job) {
  switch (job.state) {
    case kJobNew: return "Not Ready";
    case kJobReady: return "Ready";
    case kJobQueued: return "Queued";
    case kJobTimeQueued: return "Time Queued";
    case kJobEncoding: return job.statusText.empty() ? std::string("Encoding") : job.statusText;
    case kJobPaused: return "Paused";
    case kJobStopped: return "Stopped";
    case kJobDone: return "Done";
    case kJobError: return "Error";
    default: return std::nullopt;
  }
}

std::string JobClockText(JobTime time) {
  if (time == kNoJobTime) return "--";
  const std::time_t seconds = static_cast<std::time_t>(time);
  std::tm local{};
  if (localtime_s(&local, &seconds) != 0) return "--";
  unsigned hour = static_cast<unsigned>(local.tm_hour);
  const char* half = hour >= 12 ? "PM" : "AM";
  // Converts to a 12-hour clock after AM or PM has been settled from the 24-hour value: 13 becomes
  // 1 PM, 12 stays 12 PM and 0 becomes 12 AM.
  if (hour > 12) hour -= 12;
  if (hour == 0) hour = 12;
  char text[32];
  std::snprintf(text, sizeof(text), "%u:%.2u:%.2u %s", hour, static_cast<unsigned>(local.tm_min),
                static_cast<unsigned>(local.tm_sec), half);
  return text;
}
