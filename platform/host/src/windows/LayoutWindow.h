#pragma once
// The host's outer object around a top-level window component built from a
// layout: the component is aggregated into it, and it adds ILayoutWindow, whose
// window object is the component's IWindow. Every other interface is the
// component's.
#include "ComSupport.h"
#include "interfaces/ComponentBuilderFaces.h"

class LayoutWindow final : public MultiInterfaceObject<ILayoutWindow> {
 public:
  // The aggregated component's inner IUnknown (held).
  void SetInner(IUnknown* inner) { inner_ = InterfacePtr<IUnknown>(inner); }

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  // Its windows may outlive it: they are no longer routed to it.
  void STDMETHODCALLTYPE Shutdown() override;

  HRESULT STDMETHODCALLTYPE GetWindowObject(IUnknown** window) override;

 private:
  InterfacePtr<IUnknown> inner_;
};
