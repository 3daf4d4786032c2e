#pragma once
// A recording double of the error-report service (CLSID_ErrorReportService),
// answered by the host only while no plug-in registers that class: each report
// goes, as its message and detail, to the framework's message-box seam under
// the caption "Error". The utility library's real service replaces it.
#include "ComSupport.h"
#include "interfaces/ErrorSink.h"

class ErrorReportServiceDouble final : public MultiInterfaceObject<IKSOErrorSink> {
 public:
  HRESULT STDMETHODCALLTYPE Report(long severity, HRESULT errorCode, long userCode, const char* message,
                                   const char* detail) override;
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
};
