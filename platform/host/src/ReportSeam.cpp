/*
 * Routes each error report to one process-wide sink, chosen on first use and replaceable at run
 * time. Delivery and exchange share one mutex, which guards the sink pointer but is not held while
 * a report is shown or written. The environment decides the default: a log writer for unattended
 * runs, a message box otherwise.
 */
#include "ReportSeam.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

bool IsUnattended() {
  const char* value = std::getenv("OSTREL_UNATTENDED");
  // An empty value counts as unset, and only the exact text "0" switches the mode off: "false" or
  // "00" still means unattended.
  return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

class MessageBoxSink final : public ReportSink {
 public:
  void Deliver(const HostReport& report) override {
    std::string text = report.message;
    if (!report.detail.empty()) text += "\n" + report.detail;
    MessageBoxA(nullptr, text.c_str(), "kshost", MB_OK | MB_ICONERROR | MB_TASKMODAL);
  }
};

class LogSink final : public ReportSink {
 public:
  void Deliver(const HostReport& report) override {
    const std::string line = FormatReport(report) + "\n";
    const char* path = std::getenv("OSTREL_REPORT_LOG");
    if (path != nullptr && *path != '\0') {
      // A file that cannot be opened falls through to standard error, so the report is still
      // written somewhere.
      if (FILE* file = std::fopen(path, "a")) {
        std::fputs(line.c_str(), file);
        std::fclose(file);
        return;
      }
    }
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
  }
};

std::shared_ptr<ReportSink> DefaultSink() {
  if (IsUnattended()) return std::make_shared<LogSink>();
  return std::make_shared<MessageBoxSink>();
}

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<ReportSink>& CurrentSink() {
  static std::shared_ptr<ReportSink> sink;
  return sink;
}

}  // namespace

void DeliverReport(const HostReport& report) {
  std::shared_ptr<ReportSink> sink;
  {
    std::lock_guard<std::mutex> lock(SinkMutex());
    if (!CurrentSink()) CurrentSink() = DefaultSink();
    // This copy keeps the sink alive through Deliver even if another thread exchanges it
    // meanwhile.
    sink = CurrentSink();
  }
  // Outside the lock: a message box runs a modal loop, and a report may
  // arrive from inside it.
  sink->Deliver(report);
}

std::shared_ptr<ReportSink> ExchangeReportSink(std::shared_ptr<ReportSink> sink) {
  std::lock_guard<std::mutex> lock(SinkMutex());
  // Null if no report was delivered and no sink set before; handing that null back later restores
  // the default.
  std::shared_ptr<ReportSink> previous = std::move(CurrentSink());
  CurrentSink() = sink ? std::move(sink) : DefaultSink();
  return previous;
}

std::string FormatReport(const HostReport& report) {
  char head[64];
  // Severity 3 with E_FAIL gives "report: severity 3, code 0x80004005: ". With a 32-bit long the
  // head needs at most 47 characters, and the message is appended outside the buffer, so its
  // length does not matter.
  std::snprintf(head, sizeof head, "report: severity %ld, code 0x%08lX: ", report.severity,
                static_cast<unsigned long>(report.code));
  std::string line = head + report.message;
  if (!report.detail.empty()) line += " | " + report.detail;
  return line;
}

void ReportHostError(HRESULT code, const std::string& message, const std::string& detail) {
  HostReport report;
  report.severity = 3;
  report.code = code;
  report.message = message;
  report.detail = detail;
  DeliverReport(report);
}
