#pragma once
// The host-window service (a face of IHostServices): registers the
// product's main window, and tells a component which native window hosts it.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IHostWindowService, 0xE636D29A, 0xFF70, 0x11D3, 0x94, 0xF0, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);

// What the service tells of a component's host: the native window first,
// then eight values of the host's own (pointer-sized, nine 32-bit values in
// all on 32-bit builds).
struct HostWindowInfo {
  HWND window;
  UINT_PTR values[8];
};
static_assert(sizeof(HostWindowInfo) == 9 * sizeof(void*), "a window and eight pointer-sized values");

struct IHostWindowService : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE RegisterMainWindow(IUnknown* component) = 0;                    // 3
  virtual HRESULT STDMETHODCALLTYPE GetHostWindowInfo(IUnknown* component, HostWindowInfo* info) = 0;  // 4
};
OSTREL_INTERFACE_ID(IHostWindowService, IID_IHostWindowService);
