#pragma once
// The local time as a record of 16-bit fields, the system survey (shared with
// the framework), and the comparison of stream MIME types.
#include <cstdint>

#include "core/util/SystemDescription.h"

namespace editor {

struct LocalTimeRecord {
  std::int16_t seconds;
  std::int16_t minutes;
  std::int16_t hours;
  std::int16_t dayOfWeek;
  std::int16_t dayOfMonth;
  std::int16_t dayOfYear;   // from 1
  std::int16_t month;       // from 1
  std::int16_t year;        // years since 1900
  std::int16_t timeZone;    // the runtime's offset from UTC, in hours
};
static_assert(sizeof(LocalTimeRecord) == 18, "nine 16-bit fields");

void GetLocalTimeRecord(LocalTimeRecord* record);

// The operating-system class; fills the record when one is given.
inline long SurveySystem(SystemDescription* record) { return GetSystemDescription(record); }

// 0 when the types are equal without regard to case, or when one is the
// other followed by "-encrypted"; otherwise the case-insensitive order.
int CompareMimeTypes(const char* a, const char* b);

}  // namespace editor
