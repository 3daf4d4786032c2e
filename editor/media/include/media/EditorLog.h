#pragma once
// The editor's diagnostic log: lines appended to a text file, each opened and
// closed on its own so the file is complete however the process ends. It is
// off unless a "LogLevel" DWORD under a key of HKEY_CLASSES_ROOT says how
// verbose to be: 0 milestones, 1 operations, 2 message-loop traces.
#include <cstdarg>
#include <cstdio>

namespace editor {

class EditorLog {
 public:
  // Longest key name and file path kept; longer ones are refused.
  static constexpr int kMaxText = 259;

  // Keeps the key and the file when both are given and fit; else nothing.
  void Init(const char* registryKeyName, const char* logFilePath);
  // Appends "PID=0x<pid>: <message>" when `level` is at or below the
  // threshold read from the registry on the first call after Init.
  void Write(int level, const char* format, va_list args);

 private:
  void ReadThreshold();
  // Appends one line; `args` null writes `format` as it stands.
  void Append(const char* format, va_list* args) const;

  char keyName_[kMaxText + 1] = {};
  char filePath_[kMaxText + 1] = {};
  bool initialised_ = false;
  bool consulted_ = false;
  int threshold_ = -1;
};

// The process-wide log.
void InitLog(const char* registryKeyName, const char* logFilePath);
void WriteLog(int level, const char* format, ...) __attribute__((format(__MINGW_PRINTF_FORMAT, 2, 3)));

}  // namespace editor
