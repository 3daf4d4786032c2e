/*
 * Finds the popup menu that belongs to a point in the host, and keeps menu regions in proportion
 * when the host changes size. Attach has to succeed first, because the other methods work on the
 * container it stores. RecordPlacements turns menu regions into percentages of the host size, and
 * ApplyPlacements turns those back into coordinates for a new size.
 */
#include "core/menus/DynamicLayoutManager.h"

#include <algorithm>

#include "core/com/FaceOf.h"
#include "core/containers/ContainerChildren.h"
#include "interfaces/ChildCollectionFace.h"
#include "interfaces/Component.h"

namespace {

// Whole must not be 0. The division truncates and the result is clamped: 50 of 200 gives 25, 250
// of 200 gives 100, and a negative value gives 0.
long Percent(long value, long whole) { return std::clamp(value * 100 / whole, 0L, 100L); }

}  // namespace

HRESULT DynamicLayoutManager::Attach(IUnknown* host) {
  if (!host) return E_INVALIDARG;
  // A manager that already holds a container refuses another host.
  if (container_.IsSet()) return E_FAIL;
  InterfacePtr<IUnknown> face;
  HRESULT hr = host->QueryInterface(IID_IChildCollectionFace, reinterpret_cast<void**>(face.Receive()));
  if (FAILED(hr)) return hr;
  if (!face.IsSet()) return E_FAIL;
  return container_.QueryFrom(face.Get());
}

HRESULT DynamicLayoutManager::GetContainer(IComponentContainer** out) const {
  if (!out || !container_.IsSet()) return E_INVALIDARG;
  return container_.CopyTo(out);
}

SIZE DynamicLayoutManager::HostSize() const {
  SIZE size{};
  auto host = FaceOf<IOstrelComponent>(container_.Get());
  if (host.IsSet()) host->GetSize(&size);
  return size;
}

HRESULT DynamicLayoutManager::OpenMenuAt(POINT point, BOOL context, BOOL fromWindow) {
  if (!container_.IsSet()) return E_FAIL;
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(container_.Get())) {
    auto menu = FaceOf<IPopupMenu>(child.Get());
    if (!menu.IsSet()) continue;
    // Both sides are reduced to bool, so any nonzero mode matches any nonzero context value.
    if ((menu->GetMode() != 0) != (context != FALSE)) continue;
    RECT region{};
    // A menu without a region of its own covers the whole host.
    if (FAILED(menu->GetRegion(&region))) {
      const SIZE size = HostSize();
      region = {0, 0, size.cx, size.cy};
    }
    // The right and bottom edges are exclusive, so a point on the border of two adjoining regions
    // belongs to one of them. The first match in child order decides the result, even if its Show
    // fails.
    if (point.x >= region.left && point.x < region.right && point.y >= region.top && point.y < region.bottom) {
      return menu->Show(&point, fromWindow);
    }
  }
  return E_FAIL;
}

void DynamicLayoutManager::RecordPlacements(IUnknown* host) {
  auto component = FaceOf<IOstrelComponent>(host);
  if (!component.IsSet() || !container_.IsSet()) return;
  SIZE size{};
  component->GetSize(&size);
  // Percentages of an empty host mean nothing (and would divide by zero).
  if (size.cx <= 0 || size.cy <= 0) return;
  recordedSize_ = size;
  ForEachChildAs<IPopupMenu>(container_.Get(), [&](IPopupMenu* menu) {
    RECT region{};
    // A menu whose region cannot be read keeps the placement recorded for it earlier, if there is
    // one.
    if (FAILED(menu->GetRegion(&region))) return;
    Placement placement;
    placement.menu = InterfacePtr<IPopupMenu>(menu);
    placement.left = Percent(region.left, size.cx);
    placement.top = Percent(region.top, size.cy);
    placement.width = Percent(region.right - region.left, size.cx);
    placement.height = Percent(region.bottom - region.top, size.cy);
    if (Placement* existing = placements_.Find(menu)) {
      *existing = std::move(placement);
    } else {
      placements_.Insert({menu, std::move(placement)});
    }
  });
}

void DynamicLayoutManager::ApplyPlacements(SIZE hostSize) {
  if (!container_.IsSet()) return;
  ForEachChildAs<IPopupMenu>(container_.Get(), [&](IPopupMenu* menu) {
    const Placement* placement = placements_.Find(menu);
    if (!placement) return;
    RECT region{};
    // A region from 50 to 150 in a host 200 wide is recorded as left 25 and width 50; in a host
    // 400 wide it becomes 100 to 300.
    region.left = placement->left * hostSize.cx / 100;
    region.top = placement->top * hostSize.cy / 100;
    region.right = region.left + placement->width * hostSize.cx / 100;
    region.bottom = region.top + placement->height * hostSize.cy / 100;
    menu->SetRegion(&region);
  });
}
