/*
 * Shows a reported error in a warning box: first the three codes, then message and detail, each
 * cut to the limit on its own.
 */
#include "startup/ErrorReportService.h"

#include <string>

#include "core/util/MessageBoxSeam.h"
#include "core/util/ReportText.h"

HRESULT ErrorReportService::SetSite(IUnknown* context) {
  if (!context) return E_INVALIDARG;
  return site_.QueryFrom(context);
}

HRESULT ErrorReportService::Report(long severity, HRESULT errorCode, long userCode, const char* message,
                                   const char* detail) {
  // Only the low byte of the severity is shown, so 0x102 reads 2. The error code is signed
  // decimal: E_FAIL reads -2147467259.
  std::string text = "Severity: " + std::to_string(severity & 0xFF) + "\n" +
                     "Error code: " + std::to_string(static_cast<long>(errorCode)) + "\n" +
                     "User code: " + std::to_string(userCode) + "\n";
  if (message) text += CutReportText(message, kReportTextLimit);
  if (detail) text += CutReportText(detail, kReportTextLimit);
  ShowWarningBox("Error", text.c_str());
  return S_OK;
}
