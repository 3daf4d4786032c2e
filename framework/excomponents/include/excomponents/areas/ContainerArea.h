#pragma once
// "containerarea": a windowless panel whose children the framework's layout
// manager places (dynamic: each fills the area up to its maximum, the
// default; fixed: each keeps its bounds). It paints a background colour, a
// background image at the top left in the image's own size, and a frame of
// one colour.
//
// Attributes: "layoutmanager" ("dynamic", "fixed"), "background" (colour or
// image), "minsize" and "maxsize" (also the limits a drag may set),
// "bordercolor" (default black), "border" (width, default 0), the common
// component attributes.
#include "controls/common/BackgroundImageProperty.h"
#include "core/components/ComponentBase.h"
#include "core/containers/ContainerBase.h"
#include "interfaces/Layout.h"

class ContainerArea : public AddFaces<ComponentBase, IVYNUIVariableSizeConstraints> {
 public:
  ContainerArea();

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;
  void STDMETHODCALLTYPE OnSized() override { container_.Layout(); }

  // IVYNUIVariableSizeConstraints
  HRESULT STDMETHODCALLTYPE SetMinSize(SIZE size) override;
  HRESULT STDMETHODCALLTYPE SetMaxSize(SIZE size) override;

  IComponentContainer* Children() { return container_.Children(); }

 private:
  ContainerBase container_;
  BackgroundImageProperty background_;
  COLORREF borderColour_ = 0x000000;
  long border_ = 0;
};
