/*
 * Edits a saved job file as plain text, swapping the one stored number and writing the rest back
 * as it was read.
 */
#include "JobSteps.h"

#include "TemporaryFolder.h"

bool SetJobStepMilliseconds(const std::string& path, unsigned stepMs) {
  std::string job = testsupport::ReadWholeFile(path);
  const size_t name = job.find("\"stepMilliseconds\"");
  const size_t value = name == std::string::npos ? name : job.find("value=\"", name);
  if (value == std::string::npos) return false;
  // `value="` has 7 characters, so this is where the number starts; it runs up to the next quote.
  const size_t begin = value + 7;
  job.replace(begin, job.find('"', begin) - begin, std::to_string(stepMs));
  testsupport::WriteWholeFile(path, job);
  return true;
}
