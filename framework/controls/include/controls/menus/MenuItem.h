#pragma once
// "menuitem": a menu entry with a command. Activate (and Invoke) tells the
// IActivateListener listeners, while the item is visible and enabled.
// "enabledimg" and "disabledimg" (default: the enabled one) are drawn left of
// the label.
#include "controls/menus/MenuItemBase.h"
#include "interfaces/Activatable.h"

class MenuItem : public AddFaces<MenuItemBase, IActivatable> {
 public:
  HRESULT STDMETHODCALLTYPE Activate() override;
  HRESULT STDMETHODCALLTYPE Invoke() override { return Activate(); }

 protected:
  MenuItem() : AddFaces(MFT_OWNERDRAW) {}

  void ReadImages(IKSOXmlElement* element) override;
  long MeasuringImage() const override { return enabledImage_; }
  long CurrentImage() const override { return HasFlag(kEnabled) ? enabledImage_ : disabledImage_; }

 private:
  long enabledImage_ = -1;
  long disabledImage_ = -1;
};
