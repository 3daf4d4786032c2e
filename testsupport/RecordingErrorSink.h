#pragma once
// An error sink that records every report instead of showing it.
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "interfaces/ErrorSink.h"

namespace testsupport {

class RecordingErrorSink final : public MultiInterfaceObject<IKSOErrorSink> {
 public:
  struct Report {
    long severity;
    HRESULT errorCode;
    long userCode;
    std::string message;
    std::string detail;
  };

  HRESULT STDMETHODCALLTYPE Report(long severity, HRESULT errorCode, long userCode,
                                   const char* message, const char* detail) override;
  HRESULT STDMETHODCALLTYPE Reserved4() override { return S_OK; }

  // The messages reported, in order.
  std::vector<std::string> Messages() const;

  std::vector<struct Report> reports;
};

}  // namespace testsupport
