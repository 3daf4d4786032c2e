/*
 * Keeps a job's messages sorted by severity, errors first, then warnings, then the rest, so the
 * first entry is the one most worth showing. Add keeps that order on insertion, and MessageImage
 * picks the icon from the same grouping.
 */
#include "mainwindow/JobMessages.h"

#include <algorithm>

namespace {

bool IsError(LONG code) { return (static_cast<ULONG>(code) & 0x80000000u) != 0; }
// The error bit is tested first because an error code may carry the warning bit as well.
bool IsWarning(LONG code) { return !IsError(code) && (code & 0x40000000) != 0; }

// 0 errors, 1 warnings, 2 the rest.
int Severity(LONG code) { return IsError(code) ? 0 : IsWarning(code) ? 1 : 2; }

}  // namespace

void JobMessages::Add(LONG code, const char* text) {
  // Before the first message of the same or a milder group.
  const int severity = Severity(code);
  // The newest message leads its group: adding warning C to error A and warning B gives A, C, B.
  const auto at = std::find_if(messages_.begin(), messages_.end(),
                               [severity](const JobMessage& message) { return Severity(message.code) >= severity; });
  messages_.insert(at, JobMessage{code, text ? text : ""});
}

void JobMessages::Remove(LONG code) {
  std::erase_if(messages_, [code](const JobMessage& message) { return message.code == code; });
}

const char* MessageImage(LONG code) {
  switch (Severity(code)) {
    case 0: return "error";
    case 1: return "warn";
    default: return "info";
  }
}
