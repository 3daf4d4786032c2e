#pragma once
// A window component over a hidden top-level window of the test's own, for
// a window actor or a window manager to hold (a box that speaks for the
// window must be owned by it) or for a builder to hand out; it logs its
// showings.
#include <windows.h>

#include <vector>

#include "core/com/AggregatableObject.h"
#include "interfaces/NativeWindow.h"
#include "interfaces/WindowFace.h"

namespace testsupport {

class TopWindowDouble final : public MultiInterfaceObject<IWindow, INativeWindow> {
 public:
  TopWindowDouble()
      : window_(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 80, 40, nullptr, nullptr, nullptr,
                                nullptr)) {}
  ~TopWindowDouble() override {
    if (window_) DestroyWindow(window_);
  }
  HWND Handle() const { return window_; }
  std::vector<int> shows;

  HRESULT STDMETHODCALLTYPE Activated(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnSized(SIZE) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetShowStateNotify(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryClose(BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Activate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetShowState(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Show(int command) override {
    shows.push_back(command);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UseBackgroundRegion(long) override { return S_OK; }

  HWND STDMETHODCALLTYPE GetWindow() override { return window_; }
  HRESULT STDMETHODCALLTYPE AttachWindow(HWND) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DetachWindow() override { return E_NOTIMPL; }

 private:
  HWND window_;
};

}  // namespace testsupport
