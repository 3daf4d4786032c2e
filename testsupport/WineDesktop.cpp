#include "WineDesktop.h"

#include <windows.h>

#include <string>

#include "TemporaryFolder.h"

namespace testsupport {

namespace {

bool UnderWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

// Set for the program run again, which must not run itself again.
constexpr char kRunAgainMark[] = "OSTREL_IN_WINE_DESKTOP";

bool RunAgain() { return GetEnvironmentVariableA(kRunAgainMark, nullptr, 0) != 0; }

std::string ProgramName() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string full(path);
  return full.substr(full.find_last_of("\\/") + 1);
}

bool SetValue(const std::string& key, const char* name, const std::string& value) {
  HKEY opened = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  const LONG set = RegSetValueExA(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                  static_cast<DWORD>(value.size() + 1));
  RegCloseKey(opened);
  return set == ERROR_SUCCESS;
}

}  // namespace

int RunAgainInWineDesktop() {
  if (!UnderWine() || RunAgain() || !SetEnvironmentVariableA(kRunAgainMark, "1")) return -1;
  // The program runs in the desktop named in its start-up information; Wine
  // makes it a window of the size the registry gives for that name.
  const std::string program = ProgramName();
  // A name of this run's own: a desktop of an earlier run may still be
  // going down.
  std::string desktop = program.substr(0, program.find('.')) + "-" + std::to_string(GetCurrentProcessId());
  const char desktopsKey[] = "Software\\Wine\\Explorer\\Desktops";
  if (!SetValue(desktopsKey, desktop.c_str(), "1280x1024")) return -1;
  // The run's temporary files go to a folder of its own, removed once the
  // run has ended: what the run cannot remove itself goes with it (a DLL it
  // copied there and loaded, which stays loaded until its process ends, as
  // the log system stand-in does; that stand-in's own log file).
  const TemporaryFolder temporary;
  if (!SetEnvironmentVariableA("TMP", temporary.Path().c_str()) ||
      !SetEnvironmentVariableA("TEMP", temporary.Path().c_str())) {
    return -1;
  }
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string commandLine = GetCommandLineA();
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.lpDesktop = desktop.data();
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  DWORD exitCode = 1;
  if (CreateProcessA(path, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  HKEY desktops = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, desktopsKey, 0, KEY_SET_VALUE, &desktops) == ERROR_SUCCESS) {
    RegDeleteValueA(desktops, desktop.c_str());
    RegCloseKey(desktops);
  }
  return static_cast<int>(exitCode);
}

}  // namespace testsupport
