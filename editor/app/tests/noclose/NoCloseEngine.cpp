// An engine DLL that lacks its close entry: the previewer must refuse it
// and unload it before making anything.
#include <windows.h>

extern "C" HRESULT __cdecl SetDLLAccessPath(const char*) { return S_OK; }

extern "C" HRESULT __cdecl CreateEngine(void** engine) {
  if (engine != nullptr) *engine = nullptr;
  return E_FAIL;
}
