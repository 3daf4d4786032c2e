#pragma once
// The statistics summary: a text file of a finished job's figures, one row
// per audience under two header lines, closed by the total bit rate. Every
// text is formatted into a bounded buffer (512 characters for a line, 20 for
// a minimum with its time), so a long name or an extreme figure is cut,
// never written past it.
#include <string>

#include "kestrin/JobRecord.h"

inline constexpr size_t kSummaryLineSize = 512;
inline constexpr size_t kMinimumTextSize = 20;

// The two header lines, without their line ends.
std::string SummaryHeaderLine1();
std::string SummaryHeaderLine2();

// A minimum and when it occurred (`ms` into the encoding):
// "value@hh:mm:ss", or "value@ddd:hh:mm:ss" from the first day on; the value
// with one decimal, or as an integer.
std::string MinimumText(double value, ULONG ms);
std::string MinimumText(LONG value, ULONG ms);

// One audience's row from its "video" and "audio" lifetime bags (either may
// be null), without its line end. E_FAIL, and no row, when neither bag gives
// a figure.
HRESULT FormatSummaryRow(const char* name, ITypedPropertyBag* video, ITypedPropertyBag* audio, std::string* row);

// Writes the summary of the job to `path` (text mode: each line ends in CR
// LF): `title`, the header, a row per entry of the job's statistics list
// (stopping after the first entry that gives no row; an entry without an
// audience is named "n/a") and "Total Bitrate = <totalKbps>kbps". E_FAIL,
// with `fileFailed` set, when the file cannot be written; otherwise the last
// row's result.
HRESULT WriteSummaryFile(const char* path, const std::string& title, const JobRecord& job, LONG totalKbps,
                         bool* fileFailed);

// WriteSummaryFile, and a message box naming the file when it cannot be
// written (the failure is still returned).
HRESULT SaveSummaryFile(const char* path, const std::string& title, const JobRecord& job, LONG totalKbps);
