/*
 * Runs the shell's folder browser through functions looked up at run time, and turns the item it
 * returns into a path. The initial folder travels as the callback's parameter and is selected once
 * the browser reports that it is ready.
 */
#include "files/FolderPicker.h"

#include <shlobj.h>

#include "core/dll/SystemFunction.h"

namespace {

// The browser opens on the initial folder once it is up.
int CALLBACK OnBrowserEvent(HWND browser, UINT message, LPARAM, LPARAM folder) {
  // TRUE says that the parameter is a path string and not an item list.
  if (message == BFFM_INITIALIZED && folder) SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, folder);
  return 0;
}

// shell32 and ole32 come with the first browse, not at start-up.
struct ShellFunctions {
  decltype(&SHBrowseForFolderA) browse =
      SystemFunction<decltype(&SHBrowseForFolderA)>("shell32.dll", "SHBrowseForFolderA");
  decltype(&SHGetPathFromIDListA) path =
      SystemFunction<decltype(&SHGetPathFromIDListA)>("shell32.dll", "SHGetPathFromIDListA");
  decltype(&CoTaskMemFree) free = SystemFunction<decltype(&CoTaskMemFree)>("ole32.dll", "CoTaskMemFree");
};

const ShellFunctions& Functions() {
  // The lookup happens once, on the first call, and its result is kept, a function that was not
  // found included.
  static const ShellFunctions functions;
  return functions;
}

}  // namespace

bool PickFolder(HWND owner, const std::string& title, const std::string& initialFolder, std::string* chosen) {
  const ShellFunctions& shell = Functions();
  if (!chosen || !shell.browse || !shell.path || !shell.free) return false;
  BROWSEINFOA info{};
  info.hwndOwner = owner;
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = &OnBrowserEvent;
  // The callback gets a pointer into the caller's string, which outlives the modal call below.
  info.lParam = initialFolder.empty() ? 0 : reinterpret_cast<LPARAM>(initialFolder.c_str());
  PIDLIST_ABSOLUTE item = shell.browse(&info);
  if (!item) return false;
  char path[MAX_PATH] = {};
  const BOOL named = shell.path(item, path);
  // The item is freed before the result is judged, so that both outcomes release it.
  shell.free(item);
  if (!named || !*path) return false;
  *chosen = path;
  return true;
}
