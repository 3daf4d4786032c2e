/*
 * Stores each report with its own copies of the texts, so they outlast the call, and answers
 * success. A null text is kept as "(null)", which tells it apart from an empty one.
 */
#include "RecordingErrorSink.h"

namespace testsupport {

HRESULT RecordingErrorSink::Report(long severity, HRESULT errorCode, long userCode,
                                   const char* message, const char* detail) {
  reports.push_back({severity, errorCode, userCode, message ? message : "(null)",
                     detail ? detail : "(null)"});
  return S_OK;
}

std::vector<std::string> RecordingErrorSink::Messages() const {
  std::vector<std::string> messages;
  for (const auto& report : reports) messages.push_back(report.message);
  return messages;
}

}  // namespace testsupport
