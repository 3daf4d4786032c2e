#pragma once
// One log message as the receiver keeps it, and the level fields of its mask.
#include <string>

#include "core/com/InterfacePtr.h"
#include "interfaces/XmlElement.h"

enum LogLevelField : unsigned long {
  kLevelDiagnostic = 0x000000F0,
  kLevelError = 0x0000FF00,
  kLevelWarning = 0x00FF0000,
  kLevelInformational = 0x7F000000,
  // Kept only when "debug.txt" lies beside the host program.
  kLevelDebugOnly = 0x00000002,
};

struct LogRecord {
  unsigned long level = 0;
  std::string area;  // the functional area's name
  std::string time;  // "YYYY/MM/DD hh:mm:ss", local time; empty when it cannot be converted
  std::string job;
  std::string text;
  InterfacePtr<IKSOXmlElement> row;  // made on the GUI thread when the grid first shows it
  std::string source;
  long code = 0;
};

// The "LogCode" of a level: the first field set in the order Diagnostic 0,
// Informational 1, Warning 2, Error 3; -1 for none.
long LogCodeOf(unsigned long level);

// The 32-bit seconds since 1970 as local time; empty when the runtime
// cannot convert them.
std::string LogTimeText(long seconds);

// The bytes of the record's texts.
size_t TextBytes(const LogRecord& record);

// A record of the message's fields, each text cut to what a cell shows
// (kMaxSystemTextLength characters); a null text is taken as empty.
LogRecord MakeLogRecord(const char* source, unsigned long level, long code, const char* area, long seconds,
                        const char* text, const char* job);
