/*
 * Flattens a component tree into a list of rectangles in root coordinates, and answers point and
 * position questions about components. PlaceComponents lists parents before their children, and
 * ComponentAtPoint reads the list backwards, so the component placed last wins. The list is a
 * snapshot and must be built again after components move, show or hide.
 */
#include "core/windows/ComponentPlacement.h"

#include "core/com/FaceOf.h"
#include "core/windows/HostWindow.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/Input.h"

namespace {

void PlaceChildren(IUnknown* container, POINT origin, const RECT& clip, std::vector<PlacedComponent>& placed) {
  const auto children = FaceOf<IComponentContainer>(container);
  if (!children.IsSet()) return;
  const long count = children->GetCount();
  for (long i = 0; i < count; ++i) {
    InterfacePtr<IUnknown> child;
    if (FAILED(children->GetAt(i, child.Receive())) || !child.IsSet()) continue;
    const auto component = FaceOf<IOstrelComponent>(child.Get());
    if (!component.IsSet() || !component->IsShown()) continue;
    POINT position{};
    SIZE size{};
    component->GetPosition(&position);
    component->GetSize(&size);
    // Positions are relative to the parent: with the parent at (10,20), a 30 by 10 child at (5,5)
    // gets {15,25,45,35}.
    const RECT bounds{origin.x + position.x, origin.y + position.y, origin.x + position.x + size.cx,
                      origin.y + position.y + size.cy};
    RECT visible{};
    // A child wholly outside the clip gets an empty rectangle. It stays in the list, but no point
    // hits it or its descendants.
    IntersectRect(&visible, &bounds, &clip);
    InterfacePtr<IUnknown> identity;
    identity.QueryFrom(child.Get());
    const bool native = NativeWindowOf(child.Get()) != nullptr;
    placed.push_back({identity, bounds, visible, native});
    if (!native) PlaceChildren(child.Get(), {bounds.left, bounds.top}, visible, placed);
  }
}

}  // namespace

std::vector<PlacedComponent> PlaceComponents(IUnknown* root) {
  std::vector<PlacedComponent> placed;
  // Halved limits leave the root practically unclipped, and right minus left is exactly LONG_MAX,
  // so the width doesn't overflow.
  PlaceChildren(root, {0, 0}, RECT{LONG_MIN / 2, LONG_MIN / 2, LONG_MAX / 2, LONG_MAX / 2}, placed);
  return placed;
}

IUnknown* ComponentAtPoint(const std::vector<PlacedComponent>& placed, POINT point, PointTest test) {
  for (auto entry = placed.rbegin(); entry != placed.rend(); ++entry) {
    if (entry->native || !PtInRect(&entry->visible, point)) continue;
    if (test == PointTest::kVisiblePart) return entry->component.Get();
    const auto input = FaceOf<IMouseInput>(entry->component.Get());
    // HitTest is given the point in the component's own coordinates. An answer other than S_OK,
    // even S_FALSE, lets the search go on to what lies beneath.
    if (input.IsSet() && input->HitTest({point.x - entry->bounds.left, point.y - entry->bounds.top}) == S_OK) {
      return entry->component.Get();
    }
  }
  return nullptr;
}

// The outputs are written only on success; a component without the IOstrelComponent face gets an
// empty rectangle at its position.
bool LocateInHostWindow(IUnknown* component, HWND* window, RECT* bounds) {
  InterfacePtr<IUnknown> host;
  if (!component || FAILED(FindHostWindow(component, host.Receive()))) return false;
  const HWND handle = NativeWindowOf(host.Get());
  long dx = 0;
  long dy = 0;
  if (!handle || FAILED(SumOffsetsToAncestor(component, host.Get(), &dx, &dy))) return false;
  const auto face = FaceOf<IOstrelComponent>(component);
  SIZE size{};
  if (face.IsSet()) face->GetSize(&size);
  *window = handle;
  *bounds = {dx, dy, dx + size.cx, dy + size.cy};
  return true;
}

// COM promises equal pointers for one object only for IUnknown, so both sides are queried for it
// first.
bool SameComponent(IUnknown* a, IUnknown* b) {
  if (!a || !b) return a == b;
  InterfacePtr<IUnknown> first;
  InterfacePtr<IUnknown> second;
  first.QueryFrom(a);
  second.QueryFrom(b);
  return first.Get() == second.Get();
}
