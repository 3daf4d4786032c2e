// Stands in for the browser and the media player in the launcher tests: it
// appends "<current folder>|<its command line>" as one line to the file named
// by OSTREL_RECORDER_FILE.
#include <windows.h>

#include <string>

int main() {
  char file[MAX_PATH] = {};
  if (!GetEnvironmentVariableA("OSTREL_RECORDER_FILE", file, MAX_PATH)) return 1;
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  const std::string line = std::string(folder) + "|" + GetCommandLineA() + "\n";
  HANDLE out = CreateFileA(file, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return 2;
  DWORD written = 0;
  WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(out);
  return 0;
}
