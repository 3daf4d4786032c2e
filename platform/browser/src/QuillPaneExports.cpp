// The DLL's one export: a new browser instance (undecorated, as the
// plug-ins' entry points are).
#include "BrowserPage.h"

extern "C" HRESULT __cdecl CreateBrowserInstance(IUnknown** instance) {
  if (!instance) return E_POINTER;
  return CreateAggregatable<BrowserPage>(nullptr, instance);
}
