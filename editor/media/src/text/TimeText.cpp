/*
 * Converts between times in 32-bit milliseconds and text such as 1:02:05.040. Formatting splits
 * off fields from the largest to the smallest, while parsing counts the fields first, because
 * their number tells which unit the first one has.
 */
#include "media/TimeText.h"

#include <cstdio>
#include <cstring>

namespace editor {

namespace {

// Milliseconds in one unit of each field, indexed by the kTime constants, so the order must match
// theirs.
constexpr std::uint32_t kFieldLengths[] = {0, 1, 1000, 60000, 3600000, 86400000};
constexpr std::uint64_t kLargestTime = 0xFFFFFFFFull;

// A run of decimal digits as a number, or more than kLargestTime when it
// would not fit (atoi would overflow there).
std::uint64_t DigitsValue(const char* digits, int length) {
  std::uint64_t value = 0;
  for (int i = 0; i < length; ++i) {
    value = value * 10 + static_cast<unsigned>(digits[i] - '0');
    if (value > kLargestTime) return kLargestTime + 1;
  }
  return value;
}

}  // namespace

CRefString FormatTimeSep(std::uint32_t time, char fieldSeparator, char decimalSeparator, int highest, int lowest,
                         int forced) {
  CRefString text;
  std::uint32_t rest = time;
  bool printedAbove = false;  // a larger field was printed, so this one is too
  char piece[16];
  for (int field = kTimeDays; field >= kTimeSeconds; --field) {
    // A field above highest is passed over without reducing the rest, so the first one printed
    // takes in its share: 3725040 gives 1:02:05.040 from hours down, but 62:05.040 from minutes
    // down.
    if (field > highest || field < lowest) continue;
    const std::uint32_t value = rest / kFieldLengths[field];
    rest %= kFieldLengths[field];
    // Leading zero fields are left out unless forced; seconds are printed even when zero.
    if (!(value != 0 || printedAbove || forced >= field || field == kTimeSeconds)) continue;
    if (printedAbove) text += fieldSeparator;
    std::snprintf(piece, sizeof piece, printedAbove ? "%02u" : "%u", value);
    text += piece;
    printedAbove = true;
  }
  if (highest >= kTimeMilliseconds && lowest <= kTimeMilliseconds) {
    if (printedAbove) text += decimalSeparator;
    std::snprintf(piece, sizeof piece, "%03u", rest);
    text += piece;
  }
  return text;
}

CRefString FormatTime(std::uint32_t time, int highest, int lowest, int forced) {
  return FormatTimeSep(time, ':', '.', highest, lowest, forced);
}

// The reference picks the largest field, which is also forced, so that times shown against one
// reference line up: 5000 with a reference of 120000 gives 0:05.000.
CRefString FormatTimeAuto(std::uint32_t time, std::uint32_t reference, char fieldSeparator, char decimalSeparator) {
  int highest = kTimeDays;
  if (reference < 60000) {
    highest = kTimeSeconds;
  } else if (reference < 3600000) {
    highest = kTimeMinutes;
  } else if (reference < 86400000) {
    highest = kTimeHours;
  }
  return FormatTimeSep(time, fieldSeparator, decimalSeparator, highest, kTimeMilliseconds, highest);
}

HRESULT ParseTimeText(const CRefString& text, std::uint32_t* time, char fieldSeparator, char decimalSeparator) {
  CRefString trimmed = text;
  trimmed.TrimLeadingSpace();
  trimmed.TrimTrailingSpace();
  if (trimmed.IsEmpty()) {
    if (time != nullptr) *time = 0;
    return S_OK;
  }
  const char* chars = trimmed.c_str();
  const int length = trimmed.GetLength();
  int decimal = -1;
  for (int i = 0; i < length; ++i) {
    const char c = chars[i];
    if (c == decimalSeparator) {
      // One decimal separator at most, and no field separator after it, so a fraction can occur
      // only in the last field.
      if (decimal >= 0) return E_FAIL;
      decimal = i;
    } else if (c == fieldSeparator) {
      if (decimal >= 0) return E_FAIL;
    } else if (c < '0' || c > '9') {
      return E_FAIL;
    }
  }
  const int count = trimmed.CountTokens(fieldSeparator);
  if (count < 1 || count > 4) return E_FAIL;

  std::uint64_t total = 0;
  for (int index = 1; index <= count; ++index) {
    const CRefString token = trimmed.GetToken(fieldSeparator, static_cast<unsigned>(index));
    // The last token is seconds and each one before it the next larger unit: 1:02:03.5 adds
    // 3600000, 120000, 3000 and 500 to 3723500.
    const int field = kTimeSeconds + (count - index);
    const int point = token.Find(decimalSeparator);
    const int whole = point >= 0 ? point : token.GetLength();
    // DigitsValue stops just above 32 bits, so even a product with the length of a day fits in 64
    // bits.
    total += DigitsValue(token.c_str(), whole) * kFieldLengths[field];
    if (point >= 0) {
      // The fraction padded with "000" and cut to three digits.
      char milliseconds[4] = "000";
      const int digits = token.GetLength() - point - 1;
      // Further digits are cut off, not rounded: .5 gives 500 and .1239 gives 123.
      std::memcpy(milliseconds, token.c_str() + point + 1, static_cast<size_t>(digits < 3 ? digits : 3));
      total += DigitsValue(milliseconds, 3);
    }
    // The result must fit in 32 bits, which is a little under 50 days.
    if (total > kLargestTime) return E_FAIL;
  }
  // A null time merely checks the text.
  if (time != nullptr) *time = static_cast<std::uint32_t>(total);
  return S_OK;
}

}  // namespace editor
