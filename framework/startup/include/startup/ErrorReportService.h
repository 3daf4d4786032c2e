#pragma once
// The error-report service of the utility library: every report reaches the
// user as a warning box captioned "Error".
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/ErrorSink.h"
#include "interfaces/ObjectFactory.h"

class ErrorReportService final : public MultiInterfaceObject<IKSOErrorSink, ISiteInit> {
 public:
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;
  // Shows "Severity: s\nError code: e\nUser code: u\n" followed by the
  // message and the detail, each cut to kReportTextLimit bytes
  // (core/util/ReportText.h): a report may echo a text of a hand-edited
  // layout of any length.
  HRESULT STDMETHODCALLTYPE Report(long severity, HRESULT errorCode, long userCode, const char* message,
                                   const char* detail) override;
  HRESULT STDMETHODCALLTYPE Reserved4() override { return S_OK; }

 private:
  InterfacePtr<IKSOObjectFactory> site_;
};
