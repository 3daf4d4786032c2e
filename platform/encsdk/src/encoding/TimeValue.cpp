/*
 * Converts a duration between text, seconds and milliseconds, with one signed count as the only
 * state. Any negative count means unknown, which is "infinite" as text and -1 as seconds.
 */
#include "encoding/TimeValue.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr char kInfinite[] = "infinite";
}

HRESULT TimeValue::SetText(const char* text) {
  if (!text) return E_POINTER;
  if (std::strcmp(text, kInfinite) == 0) {
    milliseconds_ = -1;
    return S_OK;
  }
  unsigned hours = 0, minutes = 0, seconds = 0;
  char end = 0;
  // The extra %c catches trailing characters: "00:01:30x" converts four items and is refused.
  if (std::sscanf(text, "%u:%u:%u%c", &hours, &minutes, &seconds, &end) != 3 || minutes > 59 || seconds > 59) {
    return E_INVALIDARG;
  }
  // 60LL makes the sum 64-bit; "01:02:03" gives 3723000.
  milliseconds_ = ((hours * 60LL + minutes) * 60 + seconds) * 1000;
  return S_OK;
}

HRESULT TimeValue::GetText(char* text, ULONG size) {
  if (!text || size == 0) return E_POINTER;
  int written;
  if (milliseconds_ < 0) {
    written = std::snprintf(text, size, "%s", kInfinite);
  } else {
    const LONGLONG seconds = milliseconds_ / 1000;
    // Part seconds are dropped, and hours may pass two digits.
    written = std::snprintf(text, size, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  }
  // A cut-off text is an error; "00:01:30" needs 9 bytes with its terminator.
  return written >= 0 && static_cast<ULONG>(written) < size ? S_OK : E_INVALIDARG;
}

HRESULT TimeValue::SetMilliseconds(LONGLONG milliseconds) {
  milliseconds_ = milliseconds < 0 ? -1 : milliseconds;
  return S_OK;
}

HRESULT TimeValue::GetSeconds(double* seconds) {
  if (!seconds) return E_POINTER;
  *seconds = milliseconds_ < 0 ? -1.0 : milliseconds_ / 1000.0;
  return S_OK;
}

HRESULT TimeValue::GetMilliseconds(LONGLONG* milliseconds) {
  if (!milliseconds) return E_POINTER;
  *milliseconds = milliseconds_;
  return S_OK;
}
