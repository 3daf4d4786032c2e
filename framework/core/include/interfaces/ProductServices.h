#pragma once
// Small services the host offers under product service ids, and the host's
// own property list.
#include <unknwn.h>

#include "core/com/Guid.h"

// Ids unique in the process; every component takes one when it is sited.
OSTREL_GUID(CLSID_ProductServiceDA5E, 0xDA5EB792, 0x9F37, 0x4158, 0xB7, 0x53, 0xDA, 0xA8, 0xE9, 0x8E, 0xAC, 0xCF);
OSTREL_GUID(IID_IIdSource, 0x5BE6036F, 0x2278, 0x4A70, 0x87, 0xA2, 0x14, 0xC8, 0xCE, 0x48, 0xE9, 0xDA);
// Told before the set of windows changes.
OSTREL_GUID(CLSID_ProductService9F5E, 0x9F5E06C5, 0x4B85, 0x11D4, 0x95, 0x14, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);
OSTREL_GUID(IID_IWindowsChangingSink, 0x9F5E06C0, 0x4B85, 0x11D4, 0x95, 0x14, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);
// A component service with no operations of its own.
OSTREL_GUID(CLSID_ProductService2B62, 0x2B62826C, 0x040F, 0x11D4, 0x94, 0xF0, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
OSTREL_GUID(IID_IComponentService2B62, 0x2B62826A, 0x040F, 0x11D4, 0x94, 0xF0, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
// An IKSOPropertyList holding the integer "WIN_hInstance".
OSTREL_GUID(CLSID_HostPropertyList, 0x1D9C3E81, 0xC3C3, 0x11D3, 0x88, 0x02, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);

struct IIdSource : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE NextId(long* id) = 0;  // 3
};

struct IWindowsChangingSink : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE WindowsChanging() = 0;  // 3
};
OSTREL_INTERFACE_ID(IIdSource, IID_IIdSource);
OSTREL_INTERFACE_ID(IWindowsChangingSink, IID_IWindowsChangingSink);

// The host's window-cycling service: the product hands itself over at
// start-up. Its interface id is its class id.
OSTREL_GUID(CLSID_WindowCycling, 0x903C86E7, 0xDA7A, 0x11D3, 0x94, 0xEE, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
struct IWindowCycling : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetProduct(IUnknown* product) = 0;  // 3
};
OSTREL_INTERFACE_ID(IWindowCycling, CLSID_WindowCycling);
