/*
 * Writes UTF-8 text to a C stream by the route its target needs: a console gets UTF-16 through
 * WriteConsoleW, while a file or pipe gets the bytes through fwrite. ToolPrintf formats into a
 * string and passes it to ToolWrite, so both entry points share that choice.
 */
#include "core/util/ToolOutput.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <string>

namespace {

// The console's own calls are answered only for a console's handle.
HANDLE ConsoleOf(FILE* stream) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

void WriteToConsole(HANDLE console, std::string_view text) {
  const int size = static_cast<int>(text.size());
  // This first call only measures: "é" is two bytes in but one unit out, so the byte count can't
  // size the buffer.
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  // In pieces a console of any version takes whole, none ending inside a
  // surrogate pair.
  constexpr std::size_t kPiece = 8192;
  for (std::size_t at = 0; at < wide.size();) {
    std::size_t count = std::min(kPiece, wide.size() - at);
    // A piece that would end in a high surrogate gives it up: 8192 units become 8191, and the pair
    // opens the next piece.
    if (at + count < wide.size() && IS_HIGH_SURROGATE(wide[at + count - 1])) --count;
    DWORD written = 0;
    if (!WriteConsoleW(console, wide.data() + at, static_cast<DWORD>(count), &written, nullptr) || written == 0) return;
    at += written;
  }
}

}  // namespace

void ToolWrite(FILE* stream, std::string_view text) {
  if (text.empty()) return;
  if (const HANDLE console = ConsoleOf(stream)) {
    // What the runtime holds for the console goes first.
    std::fflush(stream);
    WriteToConsole(console, text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stream);
}

void ToolPrintf(FILE* stream, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list measure;
  // Measuring uses up a va_list, so it gets a copy and `arguments` stays fresh for the real
  // formatting.
  va_copy(measure, arguments);
  const int size = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (size > 0) {
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.resize(static_cast<std::size_t>(size));
    ToolWrite(stream, text);
  }
  va_end(arguments);
}
