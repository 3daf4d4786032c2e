#pragma once
// The component holding the mouse capture (one per process, as the system's
// capture), held, and the window that holds the system capture for it.
// GUI thread.
#include <windows.h>

#include "core/com/InterfacePtr.h"

class MouseCapture {
 public:
  static MouseCapture& Instance();

  // E_FAIL when the component has no window to capture through.
  HRESULT Capture(IUnknown* component);
  HRESULT Release();
  IUnknown* Holder() const { return holder_.Get(); }
  // The system capture left `window` for `newOwner`: unless that is the
  // same window, its holder loses the capture.
  void CaptureLost(HWND window, HWND newOwner);
  // `window` is no longer routed (given back or destroyed): a holder in it
  // is let go without being told, so that the next press or move of the
  // pointer, in another window, goes where the pointer is.
  void WindowGone(HWND window);

 private:
  InterfacePtr<IUnknown> holder_;
  HWND window_ = nullptr;
};
