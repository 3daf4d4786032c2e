/*
 * Opens an address or a local HTML file in the browser registered for HTML files. Both public
 * calls go to Launch, which reads the browser's command from the registry, fits the address into
 * it and runs the result. A long address travels by way of a small page on disk. A result of 1
 * means that a browser was found or started, not that the address was shown.
 */
#include "media/BrowserLaunch.h"

#include <cstring>
#include <string>

#include "foundation/UrlLauncher.h"

namespace editor {

namespace {

constexpr std::size_t kLongestDirectAddress = 239;
constexpr char kNoHome[] = "-nohome";

// The default value of HKEY_CLASSES_ROOT\`path` (at most 260 characters).
bool ReadClassesText(const std::string& path, std::string& text) {
  char value[MAX_PATH + 1] = {};
  LONG size = MAX_PATH;
  if (RegQueryValueA(HKEY_CLASSES_ROOT, path.c_str(), value, &size) != ERROR_SUCCESS) return false;
  // The registry may hold text without a closing null, so the length is bounded here.
  text.assign(value, strnlen(value, MAX_PATH));
  return true;
}

bool FindBrowserCommand(std::string& command) {
  std::string type;
  // ".HTML" is asked only when ".HTM" cannot be read. A type without an open command goes straight
  // to the fallback below.
  if ((ReadClassesText(".HTM", type) || ReadClassesText(".HTML", type)) &&
      ReadClassesText(type + "\\shell\\open\\command", command)) {
    return true;
  }
  return ReadClassesText("HtmlDefBrowser\\shell\\open\\command", command);
}

bool Run(const std::string& commandLine) { return WinExec(commandLine.c_str(), SW_SHOWDEFAULT) >= 32; }

// A command without "%1" takes the address in place of its first "-nohome";
// whatever followed that switch would come after the address, so it goes.
void DropAfterNoHome(std::string& command) {
  if (command.find("%1") != std::string::npos) return;
  const std::size_t place = command.find(kNoHome);
  // For example, "b.exe -nohome -x" becomes "b.exe -nohome".
  if (place != std::string::npos) command.erase(place + std::strlen(kNoHome));
}

int Launch(const char* argument, bool isPath) {
  std::string command;
  if (!FindBrowserCommand(command)) return 0;
  // A null argument only asks whether a browser is registered; nothing is started.
  if (argument == nullptr) return 1;
  DropAfterNoHome(command);
  std::string line;
  // A trial with an empty address, so that no page is written for a command that cannot be used.
  if (!MakeBrowserCommand(command, "", false, line)) return 0;
  std::string passed = argument;
  bool passedIsPath = isPath;
  // An address of 239 characters still goes directly and one of 240 goes through a page. If the
  // page cannot be made, the long address itself is tried.
  if (passed.size() > kLongestDirectAddress) {
    CRefString page;
    if (SUCCEEDED(MakeRedirectPage(argument, page))) {
      passed = page.c_str();
      passedIsPath = true;
    }
  }
  if (MakeBrowserCommand(command, passed, passedIsPath, line) && Run(line)) return 1;
  // The browser is still opened without an address when the first attempt fails, and that also
  // counts as success.
  return MakeBrowserCommand(command, "", false, line) && Run(line) ? 1 : 0;
}

}  // namespace

int OpenInBrowser(const char* url) { return Launch(url, false); }

int ShowHtmlFile(const char* path) { return Launch(path, true); }

HRESULT MakeRedirectPage(const char* url, CRefString& pagePath) {
  const std::string page = WriteRedirectPage(url != nullptr ? url : "");
  if (page.empty()) return E_FAIL;
  pagePath = page.c_str();
  return S_OK;
}

}  // namespace editor
