#pragma once
// Millisecond times as "[d:]hh:mm:ss.mmm" text and back. Fields are numbered
// 5 days, 4 hours, 3 minutes, 2 seconds, 1 milliseconds; a formatter shows
// the fields from `highest` down to `lowest`, leaves out leading zero fields
// unless `forced` reaches them, and lets a field left out above keep its
// share in the next one shown (highest 3 prints 2 hours as "120:00.000").
#include <windows.h>

#include <cstdint>

#include "media/RefString.h"

namespace editor {

enum TimeField : int {
  kTimeMilliseconds = 1,
  kTimeSeconds = 2,
  kTimeMinutes = 3,
  kTimeHours = 4,
  kTimeDays = 5,
};

// ':' between fields, '.' before the milliseconds.
CRefString FormatTime(std::uint32_t time, int highest, int lowest, int forced);
CRefString FormatTimeSep(std::uint32_t time, char fieldSeparator, char decimalSeparator, int highest, int lowest,
                         int forced);
// Every field from the largest one `reference` needs down to milliseconds,
// so that times shown beside a reference (a clip's length) line up.
CRefString FormatTimeAuto(std::uint32_t time, std::uint32_t reference, char fieldSeparator, char decimalSeparator);
inline CRefString FormatTimeAuto(std::uint32_t time, char fieldSeparator, char decimalSeparator) {
  return FormatTimeAuto(time, time, fieldSeparator, decimalSeparator);
}

// "[[[d:]h:]m:]s[.fraction]" after trimming; an empty text is 0. E_FAIL for
// another character, a second decimal separator, a field separator after it,
// more than four fields or a value past 32-bit milliseconds; `time` (may be
// null) is written only on success.
HRESULT ParseTimeText(const CRefString& text, std::uint32_t* time, char fieldSeparator, char decimalSeparator);

}  // namespace editor
