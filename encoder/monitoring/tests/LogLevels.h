#pragma once
// The level fields of a message's mask, written out as the log system's
// messages carry them, so that the tests do not take them from the code under
// test.
namespace loglevels {

constexpr unsigned long kDiagnostic = 0x000000F0;
constexpr unsigned long kError = 0x0000FF00;
constexpr unsigned long kWarning = 0x00FF0000;
constexpr unsigned long kInformational = 0x7F000000;

}  // namespace loglevels
