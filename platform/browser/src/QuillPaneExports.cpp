// The DLL's one export: a new browser instance.
#include "BrowserPage.h"

extern "C" HRESULT WINAPI CreateBrowserInstance(IUnknown** instance) {
  if (!instance) return E_POINTER;
  return CreateAggregatable<BrowserPage>(nullptr, instance);
}
