/*
 * Reads a job's stored name and derives names not yet listed by counting up from 2 until one is
 * free.
 */
#include "engine/JobNames.h"

#include <algorithm>

namespace {

bool IsListed(const std::string& name, const std::vector<std::string>& listed) {
  return std::find(listed.begin(), listed.end(), name) != listed.end();
}

}  // namespace

std::string StoredJobName(const JobRecord& job) {
  const char* name = nullptr;
  if (job.sdkJob.IsSet() && SUCCEEDED(job.sdkJob->GetString("name", &name)) && name) return name;
  return std::string();
}

// With "News" as base and "News copy" already listed, the result is "News copy 2".
std::string DuplicateJobName(const std::string& base, const std::vector<std::string>& listed) {
  std::string candidate = base + " copy";
  for (int n = 2; IsListed(candidate, listed); ++n) candidate = base + " copy " + std::to_string(n);
  return candidate;
}

// The number goes before the last dot: "a.b.wmv", if listed, becomes "a.b (2).wmv". An unlisted
// name comes back unchanged.
std::string UniqueJobName(const std::string& name, const std::vector<std::string>& listed) {
  const size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string suffix = dot == std::string::npos ? std::string() : name.substr(dot);
  std::string candidate = name;
  for (int n = 2; IsListed(candidate, listed); ++n) candidate = stem + " (" + std::to_string(n) + ")" + suffix;
  return candidate;
}
