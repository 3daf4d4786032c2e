/*
 * Reads and sets the rectangle of the attached menu, giving E_FAIL while there is none.
 */
#include "mainwindow/ResizingContextMenuActor.h"

HRESULT ResizingContextMenuActor::GetRegion(RECT* region) {
  return menu_.IsSet() ? menu_->GetRegion(region) : E_FAIL;
}

HRESULT ResizingContextMenuActor::SetRegion(LONG left, LONG top, LONG right, LONG bottom) {
  // Empty and inverted rectangles are refused before the menu is looked at, so left = right = 10
  // gives E_INVALIDARG.
  if (left >= right || top >= bottom) return E_INVALIDARG;
  const RECT region{left, top, right, bottom};
  return menu_.IsSet() ? menu_->SetRegion(&region) : E_FAIL;
}
