#pragma once
// "nativegroupbox": a group-box BUTTON window that contains components. Its
// children are built from its child elements into its own window and laid
// out by its container part (dynamic by default); the radio buttons among
// them form its radio group. It sizes itself from "width" / "height" or its
// children, and derives missing size limits from its children's.
#include "controls/native/NativeChildren.h"
#include "core/containers/RadioGroupContainer.h"
#include "core/components/NativeControlBase.h"
#include "interfaces/Layout.h"
#include "interfaces/WindowGeometry.h"
#include "interfaces/ControlClasses.h"

class NativeGroupBox : public AddFaces<NativeControlBase, IWindowGeometry, IVYNUIVariableSizeConstraints> {
 public:
  NativeGroupBox() : group_(Identity()), container_(Identity(), group_) {}

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  // The children go first, while the container's hooks can still run.
  void STDMETHODCALLTYPE Shutdown() override;

  // "label", "layoutmanager", the common native attributes, the children,
  // then the size and the limits ("minsize", "maxsize", either half "auto").
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // The children's windows go before the box's own (they live inside it).
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;
  // Erases its inside in the face colour: the box clips its children and the
  // window under it clips the box, and the system's group box leaves its
  // inside alone, so nobody else would.
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;
  // Its caption sits on the window's face: the face colour behind it.
  HBRUSH STDMETHODCALLTYPE CtlColor(HDC deviceContext) override;

  // IWindowGeometry
  HRESULT STDMETHODCALLTYPE InvalidateArea(const RECT* area) override;
  HRESULT STDMETHODCALLTYPE ValidateArea(const RECT* area) override;
  HRESULT STDMETHODCALLTYPE RedrawArea(const RECT* area) override;

  // IVYNUIVariableSizeConstraints
  HRESULT STDMETHODCALLTYPE SetMinSize(SIZE size) override;
  HRESULT STDMETHODCALLTYPE SetMaxSize(SIZE size) override;

  IComponentContainer* Children() { return container_.Children(); }

 private:
  RadioGroup group_;
  // Children that join or leave are offered to the radio group.
  RadioGroupContainer container_;
};
