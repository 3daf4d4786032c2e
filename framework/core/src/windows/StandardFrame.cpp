/*
 * Keeps a window's standard frame and only switches its sunken edge, which needs a handle stored
 * by Attach first.
 */
#include "core/windows/StandardFrame.h"

#include "core/windows/FrameStyles.h"

HRESULT StandardFrame::Attach(IUnknown* window) {
  if (!window) return E_INVALIDARG;
  if (window_) return E_FAIL;
  window_ = WindowHandleOf(window);
  return S_OK;
}

HRESULT StandardFrame::SetRaised(BOOL raised) {
  if (!window_) return E_FAIL;
  SetClientEdge(window_, raised != FALSE);
  return S_OK;
}
