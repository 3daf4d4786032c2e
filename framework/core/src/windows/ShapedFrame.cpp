/*
 * Holds what shaped frames share: the window handle, the site and the step that puts a region on
 * the window. Attach accepts one window until Detach forgets it, and strips its standard frame.
 */
#include "core/windows/ShapedFrame.h"

#include "core/windows/FrameStyles.h"

void ShapedFrame::Shutdown() {
  element_.Release();
  site_.Release();
  MultiInterfaceObject::Shutdown();
}

HRESULT ShapedFrame::Attach(IUnknown* window) {
  if (!window) return E_INVALIDARG;
  if (window_) return E_FAIL;
  const HWND handle = WindowHandleOf(window);
  if (!handle) return E_FAIL;
  window_ = handle;
  MakeFrameless(window_);
  return S_OK;
}

HRESULT ShapedFrame::Detach() {
  window_ = nullptr;
  return S_OK;
}

HRESULT ShapedFrame::SetSite(IUnknown* context) {
  if (!context) return E_INVALIDARG;
  InterfacePtr<IKSOObjectFactory> factory;
  const HRESULT hr = factory.QueryFrom(context);
  if (FAILED(hr)) return hr;
  site_ = factory;
  return S_OK;
}

HRESULT ShapedFrame::ApplyRegion(HRGN region) {
  // Once set, the region belongs to the system; on failure it is deleted here. Either way callers
  // must not use it again.
  if (SetWindowRgn(window_, region, TRUE)) return S_OK;
  DeleteObject(region);
  return E_FAIL;
}
