/*
 * Works out the stage's folders from the running program's own path, and runs programs with their
 * output caught through a pipe. The narrow RunProgram and RunProgramOnConsole only prepare a
 * command line; the wide RunProgram starts the process, reads until the pipe ends, and then
 * collects the exit code.
 */
#include "TestStage.h"

#include <windows.h>

#include <string>

#include "core/util/AnsiPath.h"
#include "core/util/CommandLineFile.h"
#include "core/util/SystemErrorText.h"

namespace testsupport {

std::string StageFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  // stage\tests\program.exe -> stage\ .
  for (int i = 0; i < 2; ++i) {
    // Each pass cuts the last part: C:\stage\tests\a.exe becomes C:\stage\tests, then C:\stage.
    // Without a slash the path becomes empty.
    const auto slash = folder.find_last_of("\\/");
    folder.resize(slash == std::string::npos ? 0 : slash);
  }
  return folder + "\\";
}

std::string StagedFolder(const char* typeFolder) {
  return StageFolder() + typeFolder + "\\";
}

std::string StagedProgram(const char* name) { return "\"" + StageFolder() + "bin\\" + name + "\""; }

int RunProgram(const std::string& commandLine, std::string& output) {
  return RunProgram(WidenAnsi(commandLine), output);
}

int RunProgram(const std::wstring& commandLine, std::string& output) {
  output.clear();
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE reader = nullptr, writer = nullptr;
  if (!CreatePipe(&reader, &writer, &inherited, 0)) return -1;
  // Only the writing end goes to the program: the pipe ends once it exits.
  SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writer;
  // Both outputs share one pipe end, which keeps what is written in order.
  startup.hStdError = writer;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets a copy.
  std::wstring line = commandLine;
  const BOOL started =
      CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  // Taken before CloseHandle, which could replace the last error.
  const DWORD startError = started ? 0 : GetLastError();
  // While this process held a writing end, the read loop below would never see the pipe end.
  CloseHandle(writer);
  // Read also after a failed start: a process that ended before it had
  // started (Wine's error 1359) may have written why to the pipe.
  std::string printed;
  char chunk[4096];
  // Read before waiting: a program that fills the pipe blocks until it is read, and would never
  // exit.
  for (DWORD n = 0; ReadFile(reader, chunk, sizeof chunk, &n, nullptr) && n > 0;) printed.append(chunk, n);
  CloseHandle(reader);
  if (!started) {
    output = "could not start " + ShownName(commandLine) + ": error " + std::to_string(startError) + " (" +
             SystemErrorText(startError) + "); " +
             (printed.empty() ? std::string("it wrote nothing") : "it wrote:\n" + printed);
    return -1;
  }
  output = std::move(printed);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

int RunProgramOnConsole(const std::wstring& commandLine, std::string& shown) {
  // The command line follows unquoted, so the caller quotes its own paths.
  return RunProgram(L"\"" + WidenAnsi(StagedFolder("tests")) + L"consolerun.exe\" " + commandLine, shown);
}

}  // namespace testsupport
