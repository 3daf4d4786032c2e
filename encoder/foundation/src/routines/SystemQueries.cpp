/*
 * Small helpers around component lists, window classes and the Windows platform.
 */
#include "interfaces/ComponentList.h"
#include "kestrin/ActorRoutines.h"

HRESULT AddToServiceList(IUnknown* component, IKSOObjectFactory* context) {
  if (!context) return E_FAIL;
  InterfacePtr<IUnknown> created;
  HRESULT hr = context->CreateInstance(CLSID_ComponentListA, created.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IComponentList> list;
  hr = list.QueryFrom(created.Get());
  if (FAILED(hr)) return hr;
  // The list is new on each call and is let go on return; the result is that of Discard.
  return list->Discard(component);
}

bool IsFrameworkWindow(HWND window) {
  char className[256] = {};
  // GetClassNameA returns 0 on failure, so an invalid window handle gives false.
  if (!GetClassNameA(window, className, sizeof(className))) return false;
  return lstrcmpiA(className, "OstrelWindowClass") == 0;
}

bool IsWindowsNT() {
  OSVERSIONINFOA version{};
  // GetVersionExA fails unless the structure size is set beforehand.
  version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  const BOOL known = GetVersionExA(&version);
#pragma GCC diagnostic pop
  return known && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}
