/*
 * Puts its children on top of each other at the origin, each as large as the layout but no larger
 * than the child's maximum. Width and height can be locked independently, each through a stack
 * whose last value is in force. Locks act through the limits the layout reports and through the
 * check that decides whether a child's request goes up to the parent.
 */
#include "core/layouts/LockableLayout.h"

#include <algorithm>

#include "core/com/FaceOf.h"
#include "core/containers/ContainerChildren.h"
#include "core/containers/ContainerSizing.h"

LockableLayout::LockableLayout() : children_(static_cast<AggregatableObject*>(this)) {}

HRESULT LockableLayout::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IComponentContainer)) return Answer(static_cast<IComponentContainer*>(&children_), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

void LockableLayout::Shutdown() {
  children_.RemoveAll();
  ComponentBase::Shutdown();
}

HRESULT LockableLayout::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  if (background_.Read(*this, element)) StoreSize(background_.size);
  HRESULT hr = ComponentBase::Configure(element);
  if (SUCCEEDED(hr)) hr = CreateChildren(element, 0);
  return hr;
}

HRESULT LockableLayout::Draw(IDrawingSurface* surface, const RECT*) { return background_.Draw(*this, surface); }

HRESULT LockableLayout::Layout() {
  SIZE own{};
  GetSize(&own);
  HRESULT result = S_OK;
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(&children_)) {
    auto component = FaceOf<IOstrelComponent>(child.Get());
    auto constraints = FaceOf<ISizeConstraints>(child.Get());
    // A child needs both interfaces to be placed, since its maximum caps its size.
    if (!component.IsSet() || !constraints.IsSet()) continue;
    SIZE max{};
    constraints->GetMaxSize(&max);
    const HRESULT hr = component->SetBounds(POINT{0, 0}, SIZE{std::min(own.cx, max.cx), std::min(own.cy, max.cy)});
    // The other children are still placed; the last failure is returned.
    if (FAILED(hr)) result = hr;
  }
  QueryChildLayouts(&children_);
  return result;
}

HRESULT LockableLayout::RequestChildSize(IUnknown*, SIZE size) {
  const SIZE target{widthLocks_.empty() ? size.cx : widthLocks_.back(),
                    heightLocks_.empty() ? size.cy : heightLocks_.back()};
  SIZE own{};
  GetSize(&own);
  // With a width lock of 200 and an own size of 200 x 100, a request for 300 x 100 has the target
  // 200 x 100 and ends here.
  if (own.cx == target.cx && own.cy == target.cy) return S_OK;
  return RequestSizeFromParent(Identity(), size);
}

SIZE LockableLayout::LockedLimit(bool minimum, SIZE fallback) {
  SIZE limit = fallback;
  // The first child's limits matter only while at least one axis is unlocked. Without such a child
  // the fallback stands.
  if (widthLocks_.empty() || heightLocks_.empty()) {
    InterfacePtr<IUnknown> first;
    auto constraints = SUCCEEDED(children_.GetFirst(first.Receive())) ? FaceOf<ISizeConstraints>(first.Get())
                                                                       : InterfacePtr<ISizeConstraints>();
    if (constraints.IsSet()) {
      if (minimum) {
        constraints->GetMinSize(&limit);
      } else {
        constraints->GetMaxSize(&limit);
      }
    }
  }
  // A lock replaces both limits: a width lock of 200 makes the minimum and maximum width 200.
  if (!widthLocks_.empty()) limit.cx = widthLocks_.back();
  if (!heightLocks_.empty()) limit.cy = heightLocks_.back();
  return limit;
}

HRESULT LockableLayout::GetMinSize(SIZE* size) {
  if (size) *size = LockedLimit(true, SIZE{0, 0});
  return S_OK;
}

HRESULT LockableLayout::GetMaxSize(SIZE* size) {
  if (size) *size = LockedLimit(false, SIZE{0xFFFF, 0xFFFF});
  return S_OK;
}

HRESULT LockableLayout::PushWidthLock(long width) {
  // Pushing only records the value; it starts no layout or size request.
  widthLocks_.push_back(width);
  return S_OK;
}

HRESULT LockableLayout::PushHeightLock(long height) {
  heightLocks_.push_back(height);
  return S_OK;
}

HRESULT LockableLayout::PopWidthLock() {
  // Popping without a matching push fails. Otherwise the previous lock is in force again, or none
  // if the stack is now empty.
  if (widthLocks_.empty()) return E_FAIL;
  widthLocks_.pop_back();
  return S_OK;
}

HRESULT LockableLayout::PopHeightLock() {
  if (heightLocks_.empty()) return E_FAIL;
  heightLocks_.pop_back();
  return S_OK;
}
