#pragma once
// Operations of a top-level window component ("window", "dialog",
// "popupwindow", "palette"). Show states: 0 minimized, 1 maximized, 2 normal.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IWindow, 0xAD54B2B0, 0xD031, 0x11D3, 0x94, 0xE8, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);

struct IWindow : IUnknown {
  // 3: the window was activated (non-zero) or deactivated; tells the listeners.
  virtual HRESULT STDMETHODCALLTYPE Activated(BOOL active) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnSized(SIZE size) = 0;                 // 4: new client size
  // 5: tells the listeners a show state that differs from the last one told.
  virtual HRESULT STDMETHODCALLTYPE SetShowStateNotify(long state) = 0;
  // 6: asks the listeners; *allow stays non-zero when the window may close.
  // Asked from another thread than the window's, the query is handed on to
  // the window's own thread (kWindowCloseQueryMessage) and answered S_FALSE:
  // nothing is decided yet, and *allow is left as it was.
  virtual HRESULT STDMETHODCALLTYPE QueryClose(BOOL* allow) = 0;
  virtual HRESULT STDMETHODCALLTYPE Activate(BOOL active) = 0;              // 7
  virtual HRESULT STDMETHODCALLTYPE SetShowState(long state) = 0;           // 8
  // 9: 0 leaves the window as it is; any other value is a ShowWindow command
  // and makes the window visible.
  virtual HRESULT STDMETHODCALLTYPE Show(int showCommand) = 0;
  virtual HRESULT STDMETHODCALLTYPE UseBackgroundRegion(long imageId) = 0;  // 10
};

OSTREL_INTERFACE_ID(IWindow, IID_IWindow);

// Posted to a window to run its QueryClose on the window's own thread, with
// the flag in wParam; the host's window answers it as it answers WM_CLOSE.
inline constexpr UINT kWindowCloseQueryMessage = WM_USER + 0x0100;

// The property a window's native window bears while its QueryClose runs on
// its thread (the close's questions wait for the user meanwhile): another
// close that comes then is that close, and the host tells the system so.
inline constexpr char kWindowClosingProperty[] = "OstrelWindowClosing";
