#pragma once
// Components that own a Win32 window answer INativeWindow with its handle.
#include <windows.h>

#include "core/Guid.h"

OSTREL_GUID(IID_INativeWindow, 0xB6B618D0, 0xCD30, 0x11D3, 0x94, 0xE8, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);

struct INativeWindow : IUnknown {
  virtual HWND STDMETHODCALLTYPE GetWindow() = 0;                    // 3: null before creation
  virtual HRESULT STDMETHODCALLTYPE AttachWindow(HWND window) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE DetachWindow() = 0;             // 5
};

OSTREL_INTERFACE_ID(INativeWindow, IID_INativeWindow);
