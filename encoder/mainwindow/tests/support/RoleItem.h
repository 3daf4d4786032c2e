#pragma once
// A button or menu item for actor tests: configured from an element with a
// "role", it keeps its listeners, clicks them and records the enabled state
// an actor gives it.
#include "FakeEventSource.h"
#include "TestElements.h"
#include "interfaces/Events.h"
#include "interfaces/XmlConfigurable.h"

class RoleItem final : public AddFaces<testsupport::FakeEventSource, IXmlConfigurable> {
 public:
  explicit RoleItem(const char* role) : AddFaces("item"), element_(testsupport::Element("item")) {
    element_.With("role", role);
  }

  BOOL enabled = TRUE;

  HRESULT STDMETHODCALLTYPE SetEnabled(BOOL value) override {
    enabled = value;
    return S_OK;
  }
  BOOL STDMETHODCALLTYPE IsEnabled() override { return enabled; }
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetElement(IKSOXmlElement** out) override {
    InterfacePtr<IKSOXmlElement> element = element_;
    return element.CopyTo(out);
  }
  IKSOXmlElement* Element() const { return element_; }

  void Click() {
    Fire<IActivateListener>([&](IActivateListener* listener) { listener->Activated(AsUnknown()); });
  }

 private:
  testsupport::ElementRef element_;
};
