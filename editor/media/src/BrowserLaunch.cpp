/*
 * Opens an address or an HTML file in the browser registered under HKEY_CLASSES_ROOT. Both public
 * calls go through Launch, which finds the command, builds a command line and runs it, and which
 * falls back to starting the browser with no address. They return 1 on success and 0 on failure.
 */
#include "media/BrowserLaunch.h"

#include <cstring>
#include <string>

#include "foundation/UrlLauncher.h"

namespace editor {

namespace {

constexpr std::size_t kLongestDirectAddress = 239;

// The default value of HKEY_CLASSES_ROOT\`path` (at most 260 characters).
bool ReadClassesText(const std::string& path, std::string& text) {
  char value[MAX_PATH + 1] = {};
  // One less than the zeroed buffer, so the text stays terminated.
  LONG size = MAX_PATH;
  if (RegQueryValueA(HKEY_CLASSES_ROOT, path.c_str(), value, &size) != ERROR_SUCCESS) return false;
  text.assign(value, strnlen(value, MAX_PATH));
  return true;
}

bool FindBrowserCommand(std::string& command) {
  std::string type;
  if ((ReadClassesText(".HTM", type) || ReadClassesText(".HTML", type)) &&
      ReadClassesText(type + "\\shell\\open\\command", command)) {
    return true;
  }
  return ReadClassesText("HtmlDefBrowser\\shell\\open\\command", command);
}

bool Run(const std::string& commandLine) { return WinExec(commandLine.c_str(), SW_SHOWDEFAULT) >= 32; }

int Launch(const char* argument, bool isPath) {
  std::string command;
  if (!FindBrowserCommand(command)) return 0;
  std::string line;
  if (!MakeBrowserCommand(command, "", false, line)) return 0;
  // A null argument only asks whether a usable browser command exists; nothing is started.
  if (argument == nullptr) return 1;
  std::string passed = argument;
  bool passedIsPath = isPath;
  // An argument of 240 characters or more travels as the path of a redirect page. If that page
  // cannot be made, the long argument is passed directly.
  if (passed.size() > kLongestDirectAddress) {
    CRefString page;
    if (SUCCEEDED(MakeRedirectPage(argument, page))) {
      passed = page.c_str();
      passedIsPath = true;
    }
  }
  if (MakeBrowserCommand(command, passed, passedIsPath, line) && Run(line)) return 1;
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
