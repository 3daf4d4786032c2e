#pragma once
// Components whose visual is a Win32 window: INativeWindow hands out (or
// takes over) the handle, INativeMessageHandler receives the messages the
// host's window service routes to the component.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_INativeWindow, 0xB6B618D0, 0xCD30, 0x11D3, 0x94, 0xE8, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(IID_INativeMessageHandler, 0xAD416B12, 0xC495, 0x11D3, 0x94, 0xE7, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);

struct INativeWindow : IUnknown {
  virtual HWND STDMETHODCALLTYPE GetWindow() = 0;                    // 3: null before creation
  virtual HRESULT STDMETHODCALLTYPE AttachWindow(HWND window) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE DetachWindow() = 0;             // 5
};

// One window message as the window service hands it to a component. The
// parameters keep their full width; `result` is what the window procedure
// returns when the handler takes the message.
struct NativeMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result;  // 0 on entry
};

struct INativeMessageHandler : IUnknown {
  // 3: S_OK: handled, the window procedure returns message->result (the
  // WM_CTLCOLOR* messages leave their brush there). E_FAIL: left to the
  // default processing. OSTREL_S_PASSON (core/Result.h): handed on
  // to the window's own procedure as it stands.
  virtual HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) = 0;
};

OSTREL_INTERFACE_ID(INativeWindow, IID_INativeWindow);
OSTREL_INTERFACE_ID(INativeMessageHandler, IID_INativeMessageHandler);
