#pragma once
// A top-level window for window actor tests: a component with a place on
// the screen, its listeners (IWindowListener) and the window faces actors
// take; IWindow calls are logged ("QueryClose 1", "SetShowState 1", "Show 5").
#include <memory>
#include <string>
#include <vector>

#include "FakeLayoutComponent.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Events.h"
#include "interfaces/WindowFace.h"
#include "interfaces/WindowGeometry.h"

class FakeWindow final : public testsupport::FakeLayoutComponent,
                         public IEventSource,
                         public IWindow,
                         public IWindowGeometry,
                         public ITextProperty {
 public:
  FakeWindow() : FakeLayoutComponent("window", std::make_shared<Log>()) { answersVariableLimits = true; }

  std::vector<InterfacePtr<IUnknown>> listeners;
  bool answersGeometry = true;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return FakeLayoutComponent::QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return FakeLayoutComponent::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return FakeLayoutComponent::Release(); }

  HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) override {
    listeners.emplace_back(listener);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveListener(IUnknown* listener) override {
    for (auto entry = listeners.begin(); entry != listeners.end(); ++entry) {
      if (entry->Get() != listener) continue;
      listeners.erase(entry);
      return S_OK;
    }
    return E_FAIL;
  }

  // The window's events, as a window tells its listeners.
  void FireActivated(long value) {
    for (auto& listener : Listeners()) listener->WindowActivated(AsUnknown(), value);
  }
  void FireShowState(long state) {
    for (auto& listener : Listeners()) listener->WindowShowStateChanged(AsUnknown(), state);
  }
  long FireCloseQuery() {
    long proceed = 1;
    for (auto& listener : Listeners()) listener->WindowCloseQuery(AsUnknown(), &proceed);
    return proceed;
  }

  HRESULT STDMETHODCALLTYPE Activated(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnSized(SIZE) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetShowStateNotify(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryClose(BOOL* allow) override {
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
  HRESULT STDMETHODCALLTYPE RedrawArea(const RECT*) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE SetText(ITextObject*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetText(ITextObject**) override { return E_NOTIMPL; }
  long STDMETHODCALLTYPE GetTextLength() override { return 0; }

 protected:
  void* Face(REFIID iid) override {
    if (IsEqualIID(iid, IID_IEventSource)) return static_cast<IEventSource*>(this);
    if (IsEqualIID(iid, IID_IWindow)) return static_cast<IWindow*>(this);
    if (IsEqualIID(iid, IID_IWindowGeometry)) return answersGeometry ? static_cast<IWindowGeometry*>(this) : nullptr;
    if (IsEqualIID(iid, IID_ITextProperty)) return static_cast<ITextProperty*>(this);
    return FakeLayoutComponent::Face(iid);
  }

 private:
  std::vector<InterfacePtr<IWindowListener>> Listeners() {
    std::vector<InterfacePtr<IWindowListener>> faces;
    for (const auto& listener : listeners) {
      InterfacePtr<IWindowListener> face;
      if (SUCCEEDED(face.QueryFrom(listener.Get()))) faces.push_back(face);
    }
    return faces;
  }
};
