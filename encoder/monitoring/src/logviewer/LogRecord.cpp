#include "monitoring/LogRecord.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/text/SystemText.h"

namespace {

// At most what a grid cell shows: the log system hands on texts of any
// length, and a flood of long ones kept whole (and again in each row) took
// the receiver to gigabytes. Copied from a prefix (a character takes at most
// two bytes), so that no record holds the whole text's room.
std::string TextOf(const char* text) {
  if (!text) return {};
  std::string kept(text, strnlen(text, 2 * static_cast<size_t>(kMaxSystemTextLength)));
  BoundSystemText(kept);
  return kept;
}

}  // namespace

long LogCodeOf(unsigned long level) {
  if (level & kLevelDiagnostic) return 0;
  if (level & kLevelInformational) return 1;
  if (level & kLevelWarning) return 2;
  if (level & kLevelError) return 3;
  return -1;
}

std::string LogTimeText(long seconds) {
  // The log system's seconds are 32 bits; the runtime's time_t is 64 bits
  // in the 64-bit build, so the value is widened (as unsigned: the field
  // runs to 2106) instead of handing localtime a pointer to 32 bits.
  const std::time_t when = static_cast<std::time_t>(static_cast<unsigned long>(seconds));
  std::tm local{};
  if (localtime_s(&local, &when) != 0) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%.4u/%.2u/%.2u %.2u:%.2u:%.2u", static_cast<unsigned>(local.tm_year + 1900),
                static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday),
                static_cast<unsigned>(local.tm_hour), static_cast<unsigned>(local.tm_min),
                static_cast<unsigned>(local.tm_sec));
  return text;
}

size_t TextBytes(const LogRecord& record) {
  return record.area.size() + record.time.size() + record.job.size() + record.text.size() + record.source.size();
}

LogRecord MakeLogRecord(const char* source, unsigned long level, long code, const char* area, long seconds,
                        const char* text, const char* job) {
  LogRecord record;
  record.level = level;
  record.area = TextOf(area);
  record.time = LogTimeText(seconds);
  record.job = TextOf(job);
  record.text = TextOf(text);
  record.source = TextOf(source);
  record.code = code;
  return record;
}
