#pragma once
// A native window component that holds children, created by class id only:
// its creator attaches the window; the children's windows live inside it.
#include "core/containers/ChildCollection.h"
#include "core/components/NativeWindowBase.h"
#include "interfaces/WindowGeometry.h"
#include "interfaces/ControlClasses.h"

class BareNativeContainer : public AddFaces<NativeWindowBase, IWindowGeometry> {
 public:
  BareNativeContainer() : children_(Identity()) {}

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  // The children go first, while the collection is whole.
  void STDMETHODCALLTYPE Shutdown() override;
  // The children's windows go before the container's own.
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;

  // IWindowGeometry
  HRESULT STDMETHODCALLTYPE InvalidateArea(const RECT* area) override;
  HRESULT STDMETHODCALLTYPE ValidateArea(const RECT* area) override;
  HRESULT STDMETHODCALLTYPE RedrawArea(const RECT* area) override;

  IComponentContainer* Children() { return &children_; }

 private:
  ChildCollection children_;
};
