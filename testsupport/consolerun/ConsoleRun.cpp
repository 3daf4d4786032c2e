// consolerun: runs a command line on a console of its own and prints what the
// console then shows, as a person would read it there, for the tests of
// what the programs print to a console.
//   consolerun <program> [arguments ...]
// Standard output and standard error of the program go to the console's
// screen; the screen's lines, their trailing blanks dropped, go to this
// program's standard output in UTF-8, up to the cursor's line. The exit
// code is the program's, or 255 when it could not be run.
#include <windows.h>

#include <cstdio>
#include <string>

#include "core/util/CommandLineFile.h"

namespace {

// The command line after this program's own name.
const wchar_t* ProgramCommandLine() {
  const wchar_t* line = GetCommandLineW();
  if (*line == L'"') {
    for (++line; *line != L'\0' && *line != L'"'; ++line) {
    }
    if (*line == L'"') ++line;
  } else {
    while (*line != L'\0' && *line != L' ' && *line != L'\t') ++line;
  }
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

int Refuse(const std::string& what, DWORD error = GetLastError()) {
  std::fprintf(stderr, "consolerun: %s (error %lu)\n", what.c_str(), error);
  return 255;
}

}  // namespace

int wmain() {
  std::wstring command = ProgramCommandLine();
  if (command.empty()) {
    std::fprintf(stderr, "usage: consolerun <program> [arguments ...]\n");
    return 255;
  }
  // The console this process was started with may be none a screen can be
  // made on (Wine's for a program started from a shell); making one of its
  // own points the standard handles at it, where the runtime's stay.
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  FreeConsole();
  const BOOL made = AllocConsole();
  SetStdHandle(STD_OUTPUT_HANDLE, out);
  SetStdHandle(STD_ERROR_HANDLE, err);
  if (!made) return Refuse("no console of its own");
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE screen = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                  &inherited, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (screen == INVALID_HANDLE_VALUE) return Refuse("no screen");
  // Wide enough that no line of a test's output wraps.
  constexpr SHORT kColumns = 400, kRows = 200;
  if (!SetConsoleScreenBufferSize(screen, COORD{kColumns, kRows})) return Refuse("the screen keeps its size");

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = screen;
  startup.hStdError = screen;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    const DWORD error = GetLastError();
    return Refuse("could not start " + ShownName(command), error);
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 255;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(screen, &info)) return Refuse("the screen cannot be read");
  std::wstring shown;
  for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
    std::wstring line(static_cast<size_t>(info.dwSize.X), L' ');
    DWORD read = 0;
    if (!ReadConsoleOutputCharacterW(screen, line.data(), info.dwSize.X, COORD{0, row}, &read)) {
      return Refuse("the screen cannot be read");
    }
    line.resize(read);
    line.erase(line.find_last_not_of(L' ') + 1);
    shown += line + L"\n";
  }
  const std::string text = ShownName(shown);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return static_cast<int>(code);
}
