#pragma once
// "ResizingContextMenuActor": lets the "Main" manager move the active region
// of a popup menu as the pane it belongs to is resized.
//
// Attributes (of the popup menu): "role" (the manager's name for the menu)
// and "manager" ("Main").
#include "interfaces/PopupMenuFace.h"
#include "kestrin/ManagedActor.h"
#include "mainwindow/OutputTrayFaces.h"

class ResizingContextMenuActor final : public ManagedActor<IKestrinResizingMenuActor> {
 public:
  HRESULT STDMETHODCALLTYPE GetRegion(RECT* region) override;
  // E_INVALIDARG for an empty rectangle.
  HRESULT STDMETHODCALLTYPE SetRegion(LONG left, LONG top, LONG right, LONG bottom) override;

 protected:
  REFIID ClientId() const override { return GUID_NULL; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement*) override { return menu_.QueryFrom(control); }
  void DropControl() override { menu_.Release(); }

 private:
  InterfacePtr<IPopupMenu> menu_;
};
