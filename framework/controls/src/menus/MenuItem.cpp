/*
 * Notifies listeners when a visible, enabled item is activated, and reads the item's images.
 */
#include "controls/menus/MenuItem.h"

#include "core/components/EventFunctors.h"

HRESULT MenuItem::Activate() {
  if (!HasFlag(kVisible) || !HasFlag(kEnabled)) return E_FAIL;
  ActivateFunctor event(static_cast<IActivatable*>(this));
  NotifyListeners(event);
  return S_OK;
}

void MenuItem::ReadImages(IKSOXmlElement* element) {
  enabledImage_ = ReadImage(element, "enabledimg", -1);
  // Read second, because the enabled image is its fallback.
  disabledImage_ = ReadImage(element, "disabledimg", enabledImage_);
}
