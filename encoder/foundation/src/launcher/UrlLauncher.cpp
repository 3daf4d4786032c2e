/*
 * Starts the installed player on a file, and opens URLs in the browser registered for HTML
 * documents. LaunchUrl reads the player's version from the registry, uses it to open the player's
 * preferences and takes the program path from there. OpenInDefaultBrowser finds the registered
 * command, fills it in with MakeBrowserCommand and runs it, going through a redirect page when the
 * URL is long.
 */
#include "foundation/UrlLauncher.h"

#include <shellapi.h>

#include <cstdlib>
#include <string>

#include "foundation/PreferenceStore.h"
#include "core/dll/SystemFunction.h"
#include "foundation/RegistryKey.h"

namespace {

constexpr char kPlayerKey[] = "Software\\Morvane\\TaviPlayer\\CurrentVersion";
constexpr size_t kRedirectLength = 240;

// The default value of HKEY_CLASSES_ROOT\<path>; false when it cannot be read.
bool ReadClassesValue(const std::string& path, std::string& value) {
  RegistryKey key;
  key.SetRoot(HKEY_CLASSES_ROOT);
  key.SetPath(path);
  if (FAILED(key.Open())) return false;
  // The buffer is zeroed and one byte larger than the size passed, so a value stored without a
  // terminator still ends properly.
  char text[MAX_PATH + 1] = {};
  DWORD size = MAX_PATH;
  DWORD type = 0;
  if (RegQueryValueExA(key.Handle(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS) {
    return false;
  }
  value = text;
  return true;
}

bool FindBrowserCommand(std::string& command) {
  std::string documentClass;
  // The extension's default value names a document class, and the open command is stored under
  // that class: "htmlfile" leads to "htmlfile\shell\open\command".
  if ((ReadClassesValue(".HTM", documentClass) || ReadClassesValue(".HTML", documentClass)) &&
      ReadClassesValue(documentClass + "\\shell\\open\\command", command)) {
    return true;
  }
  return ReadClassesValue("HtmlDefBrowser\\shell\\open\\command", command);
}

bool Run(const std::string& command) {
  return WinExec(command.c_str(), SW_SHOWDEFAULT) >= 32;
}

}  // namespace

bool IsPlayerInstalled() {
  std::string version;
  return ReadClassesValue(kPlayerKey, version);
}

HRESULT LaunchUrl(const char* file, const char* options) {
  // Version 6.0 is used when none can be read or it has no dot; "8.2" gives 8 and 2.
  int major = 6;
  int minor = 0;
  std::string version;
  if (ReadClassesValue(kPlayerKey, version) && version.find('.') != std::string::npos) {
    major = std::atoi(version.c_str());
    minor = std::atoi(version.c_str() + version.find('.') + 1);
  }
  RegistryPreferenceStore preferences;
  if (FAILED(preferences.Init("Morvane", "TaviPlayer", major, minor, true))) return E_OUTOFMEMORY;
  std::string program;
  if (FAILED(preferences.Read("MainApp", program)) || program.empty()) return E_FAIL;

  char fullPath[256] = {};
  // The full path is taken before the current directory changes, because a relative name would
  // otherwise be looked up in the program's folder.
  if (!file || !GetFullPathNameA(file, sizeof fullPath, fullPath, nullptr)) return E_FAIL;
  const std::string parameters = std::string(options ? options : "") + " /nb " + fullPath;

  char previous[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, previous);
  const auto slash = program.find_last_of('\\');
  if (slash != std::string::npos) SetCurrentDirectoryA(program.substr(0, slash).c_str());
  // shell32 is loaded by the first launch, not at start-up.
  static const auto shellExecute = SystemFunction<decltype(&ShellExecuteA)>("shell32.dll", "ShellExecuteA");
  if (!shellExecute) return E_FAIL;
  const auto started = reinterpret_cast<INT_PTR>(
      shellExecute(nullptr, "open", program.c_str(), parameters.c_str(), nullptr, SW_SHOWDEFAULT));
  SetCurrentDirectoryA(previous);
  // ShellExecuteA reports success with a value above 32; smaller ones are error codes.
  return started > 32 ? S_OK : E_FAIL;
}

int OpenInDefaultBrowser(const char* url) {
  std::string command;
  if (!FindBrowserCommand(command)) return 0;
  std::string formatted;
  // A trial run with an empty argument shows whether the command can be filled in at all, before a
  // redirect page is written. A null url stops after this test, so callers can use it to ask if a
  // browser is available.
  if (!MakeBrowserCommand(command, "", false, formatted)) return 0;
  if (!url) return 1;

  std::string argument = url;
  bool isPath = false;
  // If the page cannot be written, the long URL itself is tried, and it can then fail on the
  // command length limit.
  if (argument.size() >= kRedirectLength) {
    const std::string page = WriteRedirectPage(argument);
    if (!page.empty()) {
      argument = page;
      isPath = true;
    }
  }
  if (!MakeBrowserCommand(command, argument, isPath, formatted)) return 0;
  if (Run(formatted)) return 1;
  // As a last resort the browser is started without an address, and this also counts as success.
  return MakeBrowserCommand(command, "", false, formatted) && Run(formatted) ? 1 : 0;
}
