#pragma once
// The host's window service (a face of IHostServices): the product registers
// its main window, and a component asks for the native window that hosts it.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IHostWindowService, 0xE636D29A, 0xFF70, 0x11D3, 0x94, 0xF0, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);

// Nine 32-bit values in the 32-bit build; the handle and the values the host
// keeps beside it widen to pointer size in the 64-bit build. Only the handle
// has a meaning callers may rely on: the host leaves the rest zero.
struct HostWindowRecord {
  HWND window;
  ULONG_PTR reserved[8];
};
#ifdef _WIN64
static_assert(sizeof(HostWindowRecord) == 72, "a handle and eight pointer-sized values");
#else
static_assert(sizeof(HostWindowRecord) == 36, "nine 32-bit values");
#endif

struct IHostWindowService : IUnknown {
  // 3: the product's main window, kept until the host shuts down (a second
  // registration replaces the first).
  virtual HRESULT STDMETHODCALLTYPE RegisterMainWindow(IUnknown* window) = 0;
  // 4: the record for the nearest native window above the component (the
  // main window's when the component is null); E_FAIL when there is none.
  virtual HRESULT STDMETHODCALLTYPE GetHostWindowInfo(IUnknown* component, HostWindowRecord* record) = 0;
};
OSTREL_INTERFACE_ID(IHostWindowService, IID_IHostWindowService);
