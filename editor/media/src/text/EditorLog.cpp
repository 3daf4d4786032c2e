/*
 * Appends printf-style lines, each marked with the process id, to a log file when their level does
 * not exceed a threshold from the registry. InitLog has to be called first, as WriteLog does
 * nothing before it. The registry is consulted once, at the first write after that, so a later
 * change there goes unnoticed by the running process.
 */
#include "media/EditorLog.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace editor {

namespace {

EditorLog g_log;

bool Fits(const char* text) { return strnlen(text, EditorLog::kMaxText + 1) <= EditorLog::kMaxText; }

}  // namespace

void EditorLog::Init(const char* registryKeyName, const char* logFilePath) {
  if (registryKeyName == nullptr || logFilePath == nullptr) return;
  // Both texts are checked before either is copied, so a refused call leaves the earlier settings
  // whole.
  if (!Fits(registryKeyName) || !Fits(logFilePath)) return;
  std::strcpy(keyName_, registryKeyName);
  std::strcpy(filePath_, logFilePath);
  initialised_ = true;
}

void EditorLog::ReadThreshold() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, keyName_, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegQueryValueExA(key, "LogLevel", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
        type == REG_DWORD && size == sizeof value) {
      // A stored 0xFFFFFFFF becomes -1 here, and a negative threshold turns logging off.
      threshold_ = static_cast<int>(value);
    }
    RegCloseKey(key);
  }
  if (threshold_ >= 0) Append("Process Started", nullptr);
  consulted_ = true;
}

void EditorLog::Append(const char* format, va_list* args) const {
  FILE* file = std::fopen(filePath_, "a");
  if (file == nullptr) return;
  std::fprintf(file, "PID=0x%lx: ", GetCurrentProcessId());
  if (args != nullptr) {
    std::vfprintf(file, format, *args);
  } else {
    std::fputs(format, file);
  }
  std::fputc('\n', file);
  std::fclose(file);
}

void EditorLog::Write(int level, const char* format, va_list args) {
  if (consulted_ && threshold_ < 0) return;
  if (!initialised_) return;
  if (!consulted_) ReadThreshold();
  if (threshold_ < 0 || level > threshold_ || format == nullptr) return;
  // Formatting uses up an argument list, so Append gets a copy and the caller's stays usable.
  va_list copy;
  va_copy(copy, args);
  Append(format, &copy);
  va_end(copy);
}

void InitLog(const char* registryKeyName, const char* logFilePath) { g_log.Init(registryKeyName, logFilePath); }

void WriteLog(int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  g_log.Write(level, format, args);
  va_end(args);
}

}  // namespace editor
