#pragma once
// Bounds for texts that end up in an error report. A layout is outside input:
// a tag, id or label may be megabytes long, and a report that echoes it whole
// is as useless to a person as it is heavy for the system's message box.
#include <cstddef>
#include <string>

// An element's tag, id, label or any other text of a layout echoed inside a
// report keeps at most this many bytes.
inline constexpr size_t kReportEchoLimit = 80;
// A report's message, and its detail, keeps at most this many bytes.
inline constexpr size_t kReportTextLimit = 1024;

// The text itself when it fits in `limit` bytes; otherwise its head, cut on a
// character boundary of the ANSI code page, followed by "..." (the result is
// then at most limit + 3 bytes long).
std::string CutReportText(const std::string& text, size_t limit);
