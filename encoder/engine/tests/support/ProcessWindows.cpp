/*
 * Walks the desktop's top-level windows and keeps those whose owning process id matches.
 */
#include "ProcessWindows.h"

namespace {

struct Found {
  DWORD process;
  std::vector<HWND> windows;
};

// `collecting` is the address of a local in WindowsOf, valid here because EnumWindows returns
// after its last callback. Returning TRUE keeps the enumeration going past windows of other
// processes.
BOOL CALLBACK Collect(HWND window, LPARAM collecting) {
  auto& found = *reinterpret_cast<Found*>(collecting);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == found.process) found.windows.push_back(window);
  return TRUE;
}

}  // namespace

std::vector<HWND> WindowsOf(DWORD process) {
  Found found{process, {}};
  EnumWindows(&Collect, reinterpret_cast<LPARAM>(&found));
  return found.windows;
}
