/*
 * Converts text between UTF-16 and the ANSI code page, into a caller's buffer or a standard
 * string. Failed conversions leave an empty result, and only ToNarrow reports them as an error.
 */
#include "core/text/NarrowText.h"

HRESULT ToNarrow(const wchar_t* wide, char* buffer, int bufferSize, int* length) {
  int written = 0;
  if (wide && buffer && bufferSize > 0) {
    // A buffer too small for the text and its NUL makes the call return 0, which leads to the
    // failure path below.
    written = WideCharToMultiByte(CP_ACP, 0, wide, -1, buffer, bufferSize, nullptr, nullptr);
  }
  // The count of a NUL-terminated conversion includes the NUL.
  if (length) *length = written > 0 ? written - 1 : 0;
  if (written > 0) return S_OK;
  if (buffer && bufferSize > 0) buffer[0] = '\0';
  return E_FAIL;
}

std::string NarrowFromWide(const wchar_t* wide, long count) {
  std::string narrow;
  if (!wide || count <= 0) return narrow;
  // The first call only measures. With an explicit count the size includes no NUL unless the input
  // itself holds one.
  const int size = WideCharToMultiByte(CP_ACP, 0, wide, count, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return narrow;
  narrow.resize(static_cast<size_t>(size));
  const int written =
      WideCharToMultiByte(CP_ACP, 0, wide, count, narrow.data(), size, nullptr, nullptr);
  narrow.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return narrow;
}

std::wstring WideFromNarrow(const char* text) {
  std::wstring wide;
  if (!text || !*text) return wide;
  const int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  // The size includes the NUL, so 1 means there is no text.
  if (size <= 1) return wide;
  wide.resize(static_cast<size_t>(size));
  const int written = MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), size);
  // Drops the NUL that the conversion wrote: "abc" reports 4 and is cut to 3.
  wide.resize(written > 0 ? static_cast<size_t>(written - 1) : 0);
  return wide;
}
