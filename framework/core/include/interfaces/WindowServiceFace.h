#pragma once
// Native windows of components (a face of IHostServices): created as children
// of the nearest native ancestor (top-level without WS_CHILD), subclassed, and
// their messages routed to the component's INativeMessageHandler.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IWindowService, 0x5A0F4610, 0xCE02, 0x11D3, 0x94, 0xE8, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);

struct IWindowService : IUnknown {
  // 3: value1/value2 are passed through to the window creation.
  virtual HRESULT STDMETHODCALLTYPE Create(DWORD exStyle, const char* className, DWORD style, ULONG_PTR value1,
                                           ULONG_PTR value2, IUnknown* component, HWND* window) = 0;
  virtual HRESULT STDMETHODCALLTYPE Destroy(HWND window) = 0;                      // 4
  virtual HRESULT STDMETHODCALLTYPE Attach(HWND window, IUnknown* component) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE Detach(HWND window) = 0;                       // 6
};
OSTREL_INTERFACE_ID(IWindowService, IID_IWindowService);
