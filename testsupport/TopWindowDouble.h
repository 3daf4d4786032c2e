#pragma once
// A window component over a top-level window of the test's own, for a
// window actor or a window manager to hold: a box that speaks for the
// window must be owned by it.
#include <windows.h>

#include "core/com/AggregatableObject.h"
#include "interfaces/NativeWindow.h"
#include "interfaces/WindowFace.h"

namespace testsupport {

class TopWindowDouble final : public MultiInterfaceObject<IWindow, INativeWindow> {
 public:
  TopWindowDouble()
      : window_(CreateWindowExA(0, "STATIC", "window double", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, nullptr,
                                nullptr)) {}
  ~TopWindowDouble() override {
    if (window_) DestroyWindow(window_);
  }
  HWND Handle() const { return window_; }

  HRESULT STDMETHODCALLTYPE Activated(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnSized(SIZE) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetShowStateNotify(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryClose(BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Activate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetShowState(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Show(int) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE UseBackgroundRegion(long) override { return S_OK; }

  HWND STDMETHODCALLTYPE GetWindow() override { return window_; }
  HRESULT STDMETHODCALLTYPE AttachWindow(HWND) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DetachWindow() override { return E_NOTIMPL; }

 private:
  HWND window_;
};

}  // namespace testsupport
