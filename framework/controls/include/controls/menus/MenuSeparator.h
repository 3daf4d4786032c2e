#pragma once
// "menuseparator": a separator entry of its menu.
#include "controls/menus/MenuElement.h"

class MenuSeparator : public MenuElement {
 public:
  // The entry goes in first, then "visible" and "enabled" apply to it.
  // E_FAIL without a menu ancestor.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

 protected:
  MenuSeparator() : MenuElement(MFT_SEPARATOR) {}
};
