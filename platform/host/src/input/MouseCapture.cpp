/*
 * Pairs the system's mouse capture with the component it is held for. Capture fills holder and
 * window together, and the other methods empty them together, whether the capture is given up,
 * taken away or its window goes.
 */
#include "input/MouseCapture.h"

#include "core/windows/ComponentPlacement.h"
#include "core/windows/HostWindow.h"

MouseCapture& MouseCapture::Instance() {
  static MouseCapture capture;
  return capture;
}

HRESULT MouseCapture::Capture(IUnknown* component) {
  if (!component) return E_INVALIDARG;
  HWND window = NativeWindowOf(component);
  RECT bounds{};
  if (!window && !LocateInHostWindow(component, &window, &bounds)) return E_FAIL;
  InterfacePtr<IUnknown> identity;
  identity.QueryFrom(component);
  // Taking the system capture tells the window that had it first.
  SetCapture(window);
  holder_ = identity;
  window_ = window;
  return S_OK;
}

HRESULT MouseCapture::Release() {
  if (!holder_.IsSet()) return S_FALSE;
  // The fields are emptied first because ReleaseCapture notifies the window before it returns; a
  // CaptureLost from there then finds no match and does nothing.
  holder_.Release();
  window_ = nullptr;
  ReleaseCapture();
  return S_OK;
}

void MouseCapture::WindowGone(HWND window) {
  if (!window || window != window_) return;
  holder_.Release();
  window_ = nullptr;
  if (GetCapture() == window) ReleaseCapture();
}

void MouseCapture::CaptureLost(HWND window, HWND newOwner) {
  // Capture passing between two components of one window is no loss, so the holder stays.
  if (window != window_ || newOwner == window_) return;
  holder_.Release();
  window_ = nullptr;
}
