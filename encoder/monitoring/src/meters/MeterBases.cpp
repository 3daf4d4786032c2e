/*
 * Gives the meter graphics their shared behaviour in two bases. One is a clickable container that
 * creates its children from the XML element, lays them out again when it moves or changes size,
 * and tells its listeners of a click. The other takes a level and a floor, cleans or checks them,
 * and hands them to hooks that derived displays override.
 */
#include "monitoring/MeterBases.h"

#include <cmath>
#include <cstring>

#include "core/components/EventFunctors.h"
#include "kestrin/Border3D.h"

HRESULT MeterGraphicBase::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(container_.Children(), out);
  if (IsEqualIID(iid, IID_ILayout)) return Answer(static_cast<ILayout*>(&container_), out);
  if (IsEqualIID(iid, IID_ILayoutState)) return Answer(static_cast<ILayoutState*>(&container_.State()), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

void MeterGraphicBase::Shutdown() {
  container_.RemoveAllChildren();
  AddFaces::Shutdown();
}

HRESULT MeterGraphicBase::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  const HRESULT hr = AddFaces::Configure(element);
  if (FAILED(hr)) return hr;
  ReadEnabledTooltips(element);
  CreateChildren(element, 0);
  return hr;
}

HRESULT MeterGraphicBase::SetPosition(POINT position) {
  const HRESULT hr = AddFaces::SetPosition(position);
  container_.Layout();
  return hr;
}

HRESULT MeterGraphicBase::SetSize(SIZE size) {
  SIZE old{};
  // The old size has to be read before the base stores the new one; otherwise the comparison below
  // would find no change and skip the layout.
  GetSize(&old);
  const HRESULT hr = AddFaces::SetSize(size);
  if (old.cx != size.cx || old.cy != size.cy) container_.Layout();
  return hr;
}

HRESULT MeterGraphicBase::SetBounds(POINT position, SIZE size) {
  const HRESULT hr = AddFaces::SetBounds(position, size);
  container_.Layout();
  return hr;
}

HRESULT MeterGraphicBase::HitTest(POINT point) { return ContainsPoint(point) ? S_OK : S_FALSE; }

HRESULT MeterGraphicBase::OnButtonDown(const MouseEvent* event) {
  if (!event) return E_INVALIDARG;
  pressed_ = (event->flags & kMouseLeft) != 0;
  return pressed_ ? S_OK : E_FAIL;
}

HRESULT MeterGraphicBase::OnButtonUp(const MouseEvent* event) {
  if (!event) return E_INVALIDARG;
  // A click needs a left press seen here and a release inside the graphic. Dragging out before the
  // release cancels it, and pressed_ is cleared either way.
  const bool click = pressed_ && ContainsPoint(POINT{event->x, event->y});
  pressed_ = false;
  if (click) Activate();
  return click ? S_OK : E_FAIL;
}

HRESULT MeterGraphicBase::Activate() {
  if (!IsEffectivelyEnabled() || !IsShown()) return E_FAIL;
  ActivateFunctor activated(static_cast<IActivatable*>(this));
  NotifyListeners(activated);
  return S_OK;
}

bool MeterGraphicBase::ReadBooleanAttribute(IKSOXmlElement* element, const char* name, bool byDefault) {
  ShortString text;
  if (!element || !GetAttributeReader(element).ReadString(name, &text, false)) return byDefault;
  // Just these two spellings count as true: "True" or "1" gives false. The default applies only
  // when the attribute cannot be read.
  return std::strcmp(text.c_str(), "true") == 0 || std::strcmp(text.c_str(), "TRUE") == 0;
}

HRESULT AudioLevelDisplayBase::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  drawBorders_ = ReadBooleanAttribute(element, "drawBorders", false);
  return AddFaces::Configure(element);
}

HRESULT AudioLevelDisplayBase::SetLevel(float level) {
  // NaN differs from every value, itself included, so OnLevel would report a change each time if
  // it were stored.
  OnLevel(std::isnan(level) ? kSilentLevel : level);
  return S_OK;
}

HRESULT AudioLevelDisplayBase::Reset() {
  OnReset();
  return S_OK;
}

HRESULT AudioLevelDisplayBase::SetFloor(float floor) {
  if (!IsUsableFloor(floor)) return E_INVALIDARG;
  // Stored before the hook runs, because overrides such as the scale display's compute from
  // Floor().
  floor_ = floor;
  OnFloorChanged();
  return S_OK;
}

LONG AudioLevelDisplayBase::OnLevel(float level) {
  const bool changed = level != level_;
  level_ = level;
  return changed ? 1 : 0;
}

void AudioLevelDisplayBase::DrawBorderIfSet(IDrawingSurface* surface) {
  if (drawBorders_) DrawSunkenBorder(surface, GetLocalRect());
}
