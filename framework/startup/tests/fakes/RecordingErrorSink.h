/*
 * Collects error reports in arrival order, so a test can check what was reported.
 */
#pragma once
// An error-report service that keeps every report instead of showing it.
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "interfaces/ErrorSink.h"

struct ErrorReport {
  long severity;
  HRESULT code;
  long userCode;
  std::string message;
  std::string detail;
};

class RecordingErrorSink final : public MultiInterfaceObject<IKSOErrorSink> {
 public:
  HRESULT STDMETHODCALLTYPE Report(long severity, HRESULT code, long userCode, const char* message,
                                   const char* detail) override {
    // The texts are copied, so they outlive the caller's strings. Null is stored as an empty
    // string, which makes the two look alike in a report.
    reports.push_back({severity, code, userCode, message ? message : "", detail ? detail : ""});
    return S_OK;
  }

  std::vector<ErrorReport> reports;
};
