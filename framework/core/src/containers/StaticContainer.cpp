/*
 * Lets children keep the positions they have: a layout pass sets each component's own position
 * again and then hands over to QueryChildLayouts. A size request is clamped to the child's limits
 * and recorded under its IUnknown identity, not passed on to a parent. RequestedSize reads it back
 * until a request of -1 x -1 or the child's removal drops it.
 */
#include "core/containers/StaticContainer.h"

#include <algorithm>

#include "core/com/FaceOf.h"
#include "core/containers/ContainerChildren.h"
#include "core/containers/ContainerSizing.h"
#include "interfaces/Component.h"

HRESULT StaticContainer::Layout() {
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(Children())) {
    auto component = FaceOf<IOstrelComponent>(child.Get());
    if (!component.IsSet()) continue;
    POINT position{};
    component->GetPosition(&position);
    component->SetPosition(position);
  }
  return QueryChildLayouts(Children());
}

HRESULT StaticContainer::RequestChildSize(IUnknown* child, SIZE size) {
  auto identity = FaceOf<IUnknown>(child);
  if (!identity.IsSet()) return E_INVALIDARG;
  if (size.cx == -1 && size.cy == -1) {
    State().Remove(identity.Get());
    requested_.Erase(identity.Get());
    return S_OK;
  }
  State().Add(identity.Get());
  auto constraints = FaceOf<ISizeConstraints>(identity.Get());
  if (constraints.IsSet()) {
    // Both start as the request, so a limit the child leaves unwritten changes nothing.
    SIZE min = size, max = size;
    constraints->GetMinSize(&min);
    constraints->GetMaxSize(&max);
    // The minimum is applied last and wins a conflict: 50 with limits 80 to 60 gives 80.
    size.cx = std::max(min.cx, std::min(size.cx, max.cx));
    size.cy = std::max(min.cy, std::min(size.cy, max.cy));
  }
  if (!requested_.Insert({identity.Get(), size}).second) *requested_.Find(identity.Get()) = size;
  return S_OK;
}

HRESULT StaticContainer::Extent(IUnknown* child, SIZE proposed, SIZE* extent) {
  if (!extent) return E_INVALIDARG;
  *extent = ChildrenExtent(Children(), child, proposed);
  return S_OK;
}

bool StaticContainer::RequestedSize(IUnknown* child, SIZE* size) const {
  auto identity = FaceOf<IUnknown>(child);
  const SIZE* found = identity.IsSet() ? requested_.Find(identity.Get()) : nullptr;
  if (found && size) *size = *found;
  return found != nullptr;
}

void StaticContainer::ChildRemoved(IUnknown* child) {
  requested_.Erase(child);
}
