/*
 * Joins message and detail without a separator, taking a null for either as empty, and shows them;
 * severity and both codes are left out.
 */
#include "ErrorReportServiceDouble.h"

#include <string>

#include "core/MessageBoxSeam.h"

HRESULT ErrorReportServiceDouble::Report(long severity, HRESULT errorCode, long userCode, const char* message,
                                         const char* detail) {
  std::string text = message != nullptr ? message : "";
  if (detail != nullptr) text += detail;
  ShowMessageBox(nullptr, text.c_str(), "Error", MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
  return S_OK;
}
