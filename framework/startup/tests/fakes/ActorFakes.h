#pragma once
// Controls and windows for actor tests. A FakeControl is a layout component
// configured from an element, an event source that keeps its listeners and
// fires activation and toggle events to them (IActivatable, by choice, and
// IToggleState).
// A HostingWindow is its parent: a container with a native window, IWindow
// calls logged as "<name>.QueryClose 1" or "<name>.SetShowState 2", and the
// faces a drag target needs.
#include <memory>
#include <string>
#include <vector>

#include "FakeContainer.h"
#include "FakeEventSource.h"
#include "interfaces/Activatable.h"
#include "interfaces/Events.h"
#include "interfaces/NativeWindow.h"
#include "interfaces/WindowFace.h"
#include "interfaces/XmlConfigurable.h"

class FakeControl : public AddFaces<testsupport::FakeEventSource, IXmlConfigurable, IActivatable, IToggleState> {
 public:
  // A new control with one reference for the caller, configured from the
  // element when one is given.
  template <class Fake = FakeControl>
  static InterfacePtr<Fake> Create(std::string name, std::shared_ptr<Log> log, IKSOXmlElement* element) {
    InterfacePtr<Fake> control(new Fake(std::move(name), std::move(log)));
    if (element) control->Configure(element);
    return control;
  }

  bool activatable = true;
  long state = 0;

  // IActivatable by choice.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IActivatable) && !activatable) return Answer(nullptr, out);
    return AddFaces::InnerQueryInterface(iid, out);
  }

  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* configured) override {
    element = InterfacePtr<IKSOXmlElement>(configured);
    element->SetComponent(AsUnknown());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetElement(IKSOXmlElement** out) override {
    if (!out) return E_INVALIDARG;
    return element.IsSet() ? element.CopyTo(out) : E_FAIL;
  }
  // Tells each listener that answers IActivateListener.
  HRESULT STDMETHODCALLTYPE Activate() override {
    Fire<IActivateListener>(
        [&](IActivateListener* listener) { listener->Activated(static_cast<IActivatable*>(this)); });
    return S_OK;
  }
  long STDMETHODCALLTYPE GetState() override { return state; }
  // Tells each listener that answers IToggleListener of the new state.
  HRESULT STDMETHODCALLTYPE SetState(long newState) override {
    state = newState;
    Fire<IToggleListener>(
        [&](IToggleListener* listener) { listener->StateChanged(static_cast<IToggleState*>(this), state); });
    return S_OK;
  }

  InterfacePtr<IKSOXmlElement> element;

 protected:
  using AddFaces::AddFaces;

  // IOstrelComponent answers the extended id too.
  void* Face(REFIID iid) override {
    if (IsEqualIID(iid, IID_IOstrelComponentEx)) return static_cast<IOstrelComponent*>(this);
    return FakeEventSource::Face(iid);
  }
};

class HostingWindow final : public AddFaces<FakeControl, testsupport::FakeChildList, IWindow, INativeWindow> {
 public:
  static InterfacePtr<HostingWindow> Create(std::string name, std::shared_ptr<Log> log, IKSOXmlElement* element) {
    auto window = FakeControl::Create<HostingWindow>(std::move(name), std::move(log), element);
    window->activatable = false;
    return window;
  }

  // Places the control in this window.
  void Add(FakeControl* control) { control->SetParent(static_cast<IComponentContainer*>(this)); }

  HRESULT STDMETHODCALLTYPE Activated(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnSized(SIZE) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetShowStateNotify(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryClose(BOOL* allow) override {
    Write("QueryClose " + std::to_string(*allow));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Activate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetShowState(long state) override {
    Write("SetShowState " + std::to_string(state));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Show(int) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE UseBackgroundRegion(long) override { return S_OK; }

  HWND STDMETHODCALLTYPE GetWindow() override { return reinterpret_cast<HWND>(this); }
  HRESULT STDMETHODCALLTYPE AttachWindow(HWND) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DetachWindow() override { return E_NOTIMPL; }

 protected:
  using AddFaces::AddFaces;
  friend class FakeControl;
};
