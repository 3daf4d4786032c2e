#include "ErrorReportServiceDouble.h"

#include "ReportSeam.h"

HRESULT ErrorReportServiceDouble::Report(long severity, HRESULT errorCode, long userCode, const char* message,
                                         const char* detail) {
  HostReport report;
  report.severity = severity;
  report.code = errorCode;
  report.userCode = userCode;
  report.message = message != nullptr ? message : "";
  report.detail = detail != nullptr ? detail : "";
  DeliverReport(report);
  return S_OK;
}
