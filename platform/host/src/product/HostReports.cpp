/*
 * Joins message and detail, without a trailing line break when the detail is empty.
 */
#include "product/HostReports.h"

#include "core/util/MessageBoxSeam.h"

void ReportHostError(const std::string& message, const std::string& detail) {
  const std::string text = detail.empty() ? message : message + "\n" + detail;
  ShowMessageBox(nullptr, text.c_str(), "kshost", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}
