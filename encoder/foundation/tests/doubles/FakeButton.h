#pragma once
// A button for actor tests: a component answering IOstrelComponentEx that
// keeps its listeners and clicks them (IActivateListener), recording the
// enabled state the actor sets.
#include "FakeEventSource.h"

class FakeButton final : public testsupport::FakeEventSource {
 public:
  FakeButton() : FakeEventSource("button") {}

  BOOL enabled = TRUE;

  HRESULT STDMETHODCALLTYPE SetEnabled(BOOL value) override {
    enabled = value;
    return S_OK;
  }
  BOOL STDMETHODCALLTYPE IsEnabled() override { return enabled; }

  // Tells every listener of a click.
  void Click() {
    Fire<IActivateListener>([&](IActivateListener* listener) { listener->Activated(AsUnknown()); });
  }

 protected:
  void* Face(REFIID iid) override {
    if (IsEqualIID(iid, IID_IOstrelComponentEx)) return static_cast<IOstrelComponent*>(this);
    return FakeEventSource::Face(iid);
  }
};
