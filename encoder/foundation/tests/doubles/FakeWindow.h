/*
 * Plays a window in both directions for the code under test. The Fire methods send window events
 * to the listeners registered with the event source, passing this window as the sender, while
 * calls made on the window are answered with fixed results. Only the calls whose arguments matter
 * to a test go to the inherited log; Activate, OnSized and others succeed without a trace.
 */
#pragma once
// A top-level window for window actor tests: a component with a place on
// the screen, its listeners (IWindowListener) and the window faces actors
// take; IWindow calls are logged ("QueryClose 1", "SetShowState 1", "Show 5").
#include <string>

#include "FakeEventSource.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/WindowFace.h"
#include "interfaces/WindowGeometry.h"

class FakeWindow final : public AddFaces<testsupport::FakeEventSource, IWindow, IWindowGeometry, ITextProperty> {
 public:
  FakeWindow() : AddFaces("window") { answersVariableLimits = true; }

  bool answersGeometry = true;

  // IWindowGeometry by choice.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    // The flag is read at query time, so a test must clear it before the actor asks for the
    // geometry face. The other faces are not affected.
    if (IsEqualIID(iid, IID_IWindowGeometry) && !answersGeometry) return Answer(nullptr, out);
    return AddFaces::InnerQueryInterface(iid, out);
  }

  // The window's events, as a window tells its listeners.
  void FireActivated(long value) {
    Fire<IWindowListener>([&](IWindowListener* listener) { listener->WindowActivated(AsUnknown(), value); });
  }
  void FireShowState(long state) {
    Fire<IWindowListener>([&](IWindowListener* listener) { listener->WindowShowStateChanged(AsUnknown(), state); });
  }
  // The listeners are handed the same variable, which starts at 1. A listener that writes 0
  // withholds consent, a later one can overwrite that, and if none writes, the result stays 1.
  long FireCloseQuery() {
    long proceed = 1;
    Fire<IWindowListener>([&](IWindowListener* listener) { listener->WindowCloseQuery(AsUnknown(), &proceed); });
    return proceed;
  }

  HRESULT STDMETHODCALLTYPE Activated(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnSized(SIZE) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetShowStateNotify(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryClose(BOOL* allow) override {
    // The caller's value is logged but not changed, so it stands as the window's answer; a null
    // pointer is logged as -1.
    log->push_back("QueryClose " + std::to_string(allow ? *allow : -1));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Activate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetShowState(long state) override {
    log->push_back("SetShowState " + std::to_string(state));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Show(int command) override {
    log->push_back("Show " + std::to_string(command));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UseBackgroundRegion(long) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE InvalidateArea(const RECT*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ValidateArea(const RECT*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RedrawArea(const RECT* area) override {
    // A null area stands for the whole window; the coordinates of a given area are not logged.
    log->push_back(area ? "RedrawArea part" : "RedrawArea whole");
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE SetText(ITextObject*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetText(ITextObject**) override { return E_NOTIMPL; }
  long STDMETHODCALLTYPE GetTextLength() override { return 0; }
};
