#include "qvgui/QVGui.h"

#include <commctrl.h>

#include "core/dll/DllAccessPath.h"

namespace {
HINSTANCE g_programInstance = nullptr;
}

HRESULT __cdecl QVGuiImplicitSetDLLAccessPath(const char* block) {
  return GetDllAccessPath().SetAccessPaths(block);
}

BOOL __cdecl QVGuiInitialize(HINSTANCE instance) {
  // Templates name the progress bar and the other common controls by class;
  // a dialog holding one fails to create until they are registered.
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  if (!InitCommonControlsEx(&classes)) return FALSE;
  g_programInstance = instance;
  return TRUE;
}

void __cdecl QVGuiTerminate() { g_programInstance = nullptr; }

HINSTANCE QVResourceModule(UINT id) {
  const UINT module = id >> 16;
  return module == 0 || module == kQVProgramModule ? g_programInstance : nullptr;
}
