/*
 * Invalidates, validates or redraws part of a window, taking a null or empty rectangle as the
 * whole client area. The functions return S_OK whatever the Win32 call reports.
 */
#include "controls/panels/WindowAreas.h"

namespace {

// Null for the whole window.
const RECT* AreaOrWhole(const RECT* area) {
  return area && !IsRectEmpty(area) ? area : nullptr;
}

}  // namespace

HRESULT InvalidateWindowArea(HWND window, const RECT* area) {
  // A null handle must not get through: InvalidateRect would take it to mean all windows.
  if (window) InvalidateRect(window, AreaOrWhole(area), TRUE);
  return S_OK;
}

HRESULT ValidateWindowArea(HWND window, const RECT* area) {
  if (window) ValidateRect(window, AreaOrWhole(area));
  return S_OK;
}

HRESULT RedrawWindowArea(HWND window, const RECT* area) {
  if (window) RedrawWindow(window, AreaOrWhole(area), nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  return S_OK;
}
