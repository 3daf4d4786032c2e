// winwatch: what a session under Wine's own desktop cannot ask X, since
// every window there lies inside the desktop's one X window. Prints the
// visible top-level windows, topmost first, one a line:
//   handle|title|owner's title|enabled|active|x,y,w,h|focused class|style
// "active" is 1 for the foreground window; the focused class is the class
// of the window with the keyboard focus in the foreground window's thread
// (the host's own class when a windowless control has it).
// Usage: winwatch.exe [file]: into the file (which appears whole), else to
// standard output. Run on the desktop it watches
// (wine explorer /desktop=name winwatch.exe file).
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string TitleOf(HWND window) {
  char title[256] = {};
  if (window) GetWindowTextA(window, title, sizeof title);
  return title;
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM target) {
  FILE* out = reinterpret_cast<FILE*>(target);
  if (!IsWindowVisible(window)) return TRUE;
  const std::string title = TitleOf(window);
  if (title.empty()) return TRUE;
  RECT place{};
  GetWindowRect(window, &place);
  std::string focused;
  if (window == GetForegroundWindow()) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    char name[64] = {};
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) && thread.hwndFocus) {
      GetClassNameA(thread.hwndFocus, name, sizeof name);
    }
    focused = name;
  }
  std::fprintf(out, "%p|%s|%s|%d|%d|%ld,%ld,%ld,%ld|%s|%08lx\n", static_cast<void*>(window), title.c_str(),
              TitleOf(GetWindow(window, GW_OWNER)).c_str(), IsWindowEnabled(window) ? 1 : 0,
              window == GetForegroundWindow() ? 1 : 0, place.left, place.top, place.right - place.left,
              place.bottom - place.top, focused.c_str(), static_cast<unsigned long>(GetWindowLongA(window, GWL_STYLE)));
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return EnumWindows(&PrintWindow, reinterpret_cast<LPARAM>(stdout)) ? 0 : 1;
  // Written aside and moved into place whole, so that a reader who waits
  // for the file never reads half a list, and an empty list still comes.
  const std::string part = std::string(argv[1]) + ".part";
  FILE* out = std::fopen(part.c_str(), "w");
  if (!out) return 1;
  EnumWindows(&PrintWindow, reinterpret_cast<LPARAM>(out));
  const bool written = std::fclose(out) == 0;
  return written && MoveFileExA(part.c_str(), argv[1], MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
