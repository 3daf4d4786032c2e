/*
 * Works out a container's minimum, maximum and preferred size from its children and answers their
 * requests for a new size. ComputeLimitsFromChildren measures each child through ChildLimits and
 * hands the figures to Accumulate, which in the form given here leaves the totals unchanged. A
 * request that alters nothing on the owner leads to a layout in place; otherwise the new limits
 * are stored and the owner's parent is asked for the size.
 */
#include "core/containers/SinkRegistry.h"

#include <algorithm>

#include "core/attributes/AttributeValues.h"
#include "core/com/FaceOf.h"
#include "core/containers/ContainerChildren.h"
#include "core/containers/ContainerSizing.h"
#include "interfaces/Component.h"

namespace {

// preferred = min(max, max(preferred, min)) on each axis.
void ClampPreferred(SIZE min, SIZE max, SIZE* preferred) {
  // The maximum is applied last and so wins a conflict: minimum 100 and maximum 80 give 80.
  preferred->cx = std::min(max.cx, std::max(preferred->cx, min.cx));
  preferred->cy = std::min(max.cy, std::max(preferred->cy, min.cy));
}

bool SameSize(SIZE a, SIZE b) { return a.cx == b.cx && a.cy == b.cy; }

}  // namespace

SinkRegistry::SinkRegistry(IUnknown* owner, IComponentContainer* children) : FacePart(owner), children_(children) {}

HRESULT SinkRegistry::Refresh() {
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(children_)) {
    auto state = FaceOf<ILayoutState>(child.Get());
    // A failing child ends the pass, but the caller still gets S_OK.
    if (state.IsSet() && FAILED(state->Refresh())) break;
  }
  return S_OK;
}

HRESULT SinkRegistry::SetStoredSize(SIZE size) {
  storedSize_ = size;
  return S_OK;
}

HRESULT SinkRegistry::GetStoredSize(SIZE* size) {
  if (size) *size = storedSize_;
  return S_OK;
}

HRESULT SinkRegistry::Accumulate(SIZE, SIZE, SIZE, POINT, SIZE*, SIZE*, SIZE*, BOOL) { return S_OK; }

void SinkRegistry::Add(IUnknown* child) {
  InterfacePtr<IUnknown> identity = FaceOf<IUnknown>(child);
  // The entry owns a reference, so a registered child stays alive until Remove is called for it.
  // Lookup goes by identity, so any interface of the child will do.
  if (identity.IsSet()) requesting_.Insert({identity.Get(), identity});
}

void SinkRegistry::Remove(IUnknown* child) {
  InterfacePtr<IUnknown> identity = FaceOf<IUnknown>(child);
  if (identity.IsSet()) requesting_.Erase(identity.Get());
}

bool SinkRegistry::Contains(IUnknown* child) const {
  InterfacePtr<IUnknown> identity = FaceOf<IUnknown>(child);
  return identity.IsSet() && requesting_.Find(identity.Get()) != nullptr;
}

// The preferred size goes in as well as out: with measure set, the child's current size replaces
// it, and without it the caller's proposal is kept and then clamped.
void SinkRegistry::ChildLimits(IUnknown* child, bool measure, SIZE* min, SIZE* max, SIZE* preferred,
                               POINT* position) {
  auto component = FaceOf<IOstrelComponent>(child);
  SIZE size = *preferred;
  if (measure && component.IsSet()) component->GetSize(&size);
  *position = POINT{0, 0};
  if (component.IsSet()) component->GetPosition(position);

  auto constraints = FaceOf<ISizeConstraints>(child);
  // A child without constraints counts as rigid: one of 120x40 gets 120x40 as minimum, maximum and
  // preferred size.
  if (!constraints.IsSet()) {
    *min = *max = *preferred = size;
    return;
  }
  constraints->GetMinSize(min);
  constraints->GetMaxSize(max);
  *preferred = size;
  ClampPreferred(*min, *max, preferred);
}

void SinkRegistry::ComputeLimitsFromChildren(bool visibleOnly, SIZE* min, SIZE* max, SIZE* preferred,
                                             IUnknown* special) {
  // Saved before the totals are zeroed, because the same parameter brings the request in and takes
  // the result out.
  const SIZE proposed = *preferred;
  InterfacePtr<IUnknown> specialIdentity = FaceOf<IUnknown>(special);
  *min = *max = *preferred = SIZE{0, 0};
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(children_)) {
    auto component = FaceOf<IOstrelComponent>(child.Get());
    if (!component.IsSet() || (visibleOnly && !component->IsVisible())) continue;
    // The child making the request is judged by the proposed size, not its present one. With no
    // special child the identity is null, so every child is measured.
    const bool measure = child.Get() != specialIdentity.Get();
    SIZE childMin{}, childMax{}, childPreferred = proposed;
    POINT position{};
    ChildLimits(child.Get(), measure, &childMin, &childMax, &childPreferred, &position);
    // Neither the requesting child nor one recorded through Add may be reduced to its minimum in
    // the accumulation.
    const bool useMinimum = measure && !Contains(child.Get());
    Accumulate(childMin, childMax, childPreferred, position, min, max, preferred, useMinimum);
  }
  // The container's own limits have to be applied before the clamp, so that the preferred size
  // respects the final range.
  limits_.Apply(min, max);
  ClampPreferred(*min, *max, preferred);
}

bool SinkRegistry::LimitsUnchanged(SIZE min, SIZE max, SIZE preferred) {
  auto constraints = FaceOf<ISizeConstraints>(owner_);
  if (constraints.IsSet()) {
    // Starting from the expected values means that a getter which writes nothing counts as no
    // change, just like an absent face.
    SIZE currentMin = min, currentMax = max;
    constraints->GetMinSize(&currentMin);
    constraints->GetMaxSize(&currentMax);
    if (!SameSize(currentMin, min) || !SameSize(currentMax, max)) return false;
  }
  auto component = FaceOf<IOstrelComponent>(owner_);
  if (component.IsSet()) {
    SIZE current = preferred;
    component->GetSize(&current);
    if (!SameSize(current, preferred)) return false;
  }
  return true;
}

// The leading :: reaches the free function; without it, lookup would stop at this member, which
// takes only a size.
HRESULT SinkRegistry::RequestSizeFromParent(SIZE size) { return ::RequestSizeFromParent(owner_, size); }

HRESULT SinkRegistry::HandleChildSizeRequest(IUnknown* child, SIZE size, bool visibleOnly) {
  SIZE min{}, max{}, preferred = size;
  ComputeLimitsFromChildren(visibleOnly, &min, &max, &preferred, child);
  // With the owner's size and limits unchanged, only the arrangement inside can differ, so the
  // parent isn't troubled.
  if (LimitsUnchanged(min, max, preferred)) {
    auto layout = FaceOf<ILayout>(owner_);
    if (layout.IsSet()) layout->Layout();
    return S_OK;
  }
  auto variable = FaceOf<IVYNUIVariableSizeConstraints>(owner_);
  if (variable.IsSet()) {
    // The limits are stored before the request goes up, so that a parent reading them sees the new
    // range.
    variable->SetMinSize(min);
    variable->SetMaxSize(max);
  }
  const HRESULT hr = RequestSizeFromParent(preferred);
  return FAILED(hr) ? hr : S_OK;
}

HRESULT SinkRegistry::ApplyInitialSize(IKSOXmlElement* element, bool visibleOnly) {
  auto variable = FaceOf<IVYNUIVariableSizeConstraints>(owner_);
  // Only an owner whose limits can be set is sized here; any other is left alone with S_OK.
  if (!variable.IsSet()) return S_OK;
  SIZE min{}, max{}, preferred{};
  ComputeLimitsFromChildren(visibleOnly, &min, &max, &preferred, nullptr);
  if (element) {
    int value = 0;
    // Read after the computation, so that an attribute overrides the children's result on its own
    // axis.
    if (SUCCEEDED(ReadIntAttribute(element, "width", &value))) preferred.cx = value;
    if (SUCCEEDED(ReadIntAttribute(element, "height", &value))) preferred.cy = value;
  }
  // The limits go in before the size, so that SetSize meets the range that belongs to it.
  variable->SetMinSize(min);
  variable->SetMaxSize(max);
  auto component = FaceOf<IOstrelComponent>(owner_);
  if (component.IsSet()) component->SetSize(preferred);
  return S_OK;
}
