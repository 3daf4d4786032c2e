#pragma once
// A recording double of the error-report service (CLSID_ErrorReportService),
// answered by the host only while no plug-in registers that class: it writes
// each report to the host's report seam. The real service replaces it.
#include "ComSupport.h"
#include "interfaces/ErrorSink.h"

class ErrorReportServiceDouble final : public MultiInterfaceObject<IKSOErrorSink> {
 public:
  HRESULT STDMETHODCALLTYPE Report(long severity, HRESULT errorCode, long userCode, const char* message,
                                   const char* detail) override;
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
};
