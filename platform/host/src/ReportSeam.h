#pragma once
// The one road by which the host shows errors to a person: error reports of
// components and the host's own messages. An unattended run (OSTREL_UNATTENDED
// set to anything but "0") writes them to a log instead of showing a message
// box, so nothing ever waits for a click; tests put a recording sink in place.
#include <windows.h>

#include <memory>
#include <string>

struct HostReport {
  long severity = 0;
  HRESULT code = S_OK;
  long userCode = 0;
  std::string message;
  std::string detail;
};

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  virtual void Deliver(const HostReport& report) = 0;
};

// Hands the report to the current sink. Any thread.
void DeliverReport(const HostReport& report);

// Puts `sink` in place and returns the previous one; a null sink restores the
// default for this process (message box, or the log when unattended: the file
// named by OSTREL_REPORT_LOG, else standard error).
std::shared_ptr<ReportSink> ExchangeReportSink(std::shared_ptr<ReportSink> sink);

// One line per report, as the log sink writes it.
std::string FormatReport(const HostReport& report);

// A report of the host itself (severity 3).
void ReportHostError(HRESULT code, const std::string& message, const std::string& detail);
