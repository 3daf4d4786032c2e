/*
 * Fills a caller's record with the current local time, and compares two MIME types so that a plain
 * type equals its "-encrypted" form.
 */
#include "media/SystemUtilities.h"

#include <cstring>
#include <ctime>

namespace editor {

void GetLocalTimeRecord(LocalTimeRecord* record) {
  if (record == nullptr) return;
  // Sets _timezone, which is read below.
  _tzset();
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  if (local == nullptr) return;
  record->seconds = static_cast<std::int16_t>(local->tm_sec);
  record->minutes = static_cast<std::int16_t>(local->tm_min);
  record->hours = static_cast<std::int16_t>(local->tm_hour);
  record->dayOfWeek = static_cast<std::int16_t>(local->tm_wday);
  record->dayOfMonth = static_cast<std::int16_t>(local->tm_mday);
  record->dayOfYear = static_cast<std::int16_t>(local->tm_yday + 1);
  record->month = static_cast<std::int16_t>(local->tm_mon + 1);
  // Stays as years since 1900, so 2024 is stored as 124; month and day of year are shifted to
  // start at 1.
  record->year = static_cast<std::int16_t>(local->tm_year);
  record->timeZone = static_cast<std::int16_t>(_timezone / 3600);
}

int CompareMimeTypes(const char* a, const char* b) {
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  const int order = _stricmp(a, b);
  if (order == 0) return 0;
  static constexpr char kSuffix[] = "-encrypted";
  constexpr size_t kSuffixLength = sizeof kSuffix - 1;
  const size_t lengthA = std::strlen(a);
  const size_t lengthB = std::strlen(b);
  const char* longer = lengthA > lengthB ? a : b;
  const char* shorter = lengthA > lengthB ? b : a;
  const size_t shortLength = lengthA > lengthB ? lengthB : lengthA;
  // With case ignored, "audio/mp4" (9) equals "AUDIO/MP4-Encrypted" (19), since 9 + 10 is 19 and
  // both parts match. The length test comes first, so the prefix must end where the suffix starts.
  if (std::strlen(longer) == shortLength + kSuffixLength && _strnicmp(longer, shorter, shortLength) == 0 &&
      _stricmp(longer + shortLength, kSuffix) == 0) {
    return 0;
  }
  return order;
}

}  // namespace editor
