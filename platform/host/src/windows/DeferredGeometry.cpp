/*
 * Places components' windows, turning a position relative to the parent component into one in the
 * parent window's client area. Place records the change under the window's handle while a batch is
 * open and otherwise makes it directly. The depth count and the pending map live in one shared
 * instance, and the End that brings the depth to zero empties the map.
 */
#include "windows/DeferredGeometry.h"

#include "core/com/FaceOf.h"
#include "core/com/Result.h"
#include "core/windows/HostWindow.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"

namespace {

// Where the component's parent sits in the parent window's client area.
POINT ParentOrigin(IUnknown* component) {
  InterfacePtr<IUnknown> host;
  const auto face = FaceOf<IOstrelComponent>(component);
  InterfacePtr<IComponentContainer> parent;
  long dx = 0;
  long dy = 0;
  if (face.IsSet() && SUCCEEDED(face->GetParent(parent.Receive())) && parent.IsSet() &&
      SUCCEEDED(FindHostWindow(component, host.Receive()))) {
    InterfacePtr<IUnknown> parentObject;
    parentObject.QueryFrom(parent.Get());
    // A sum that failed part-way is discarded, so the position is then taken as it was given.
    if (FAILED(SumOffsetsToAncestor(parentObject.Get(), host.Get(), &dx, &dy))) dx = dy = 0;
  }
  return {dx, dy};
}

UINT Flags(bool move, bool size) {
  // The flag for a missing part makes the system ignore the zeros passed in its place.
  return SWP_NOZORDER | SWP_NOACTIVATE | (move ? 0 : SWP_NOMOVE) | (size ? 0 : SWP_NOSIZE);
}

}  // namespace

DeferredGeometry& DeferredGeometry::Instance() {
  static DeferredGeometry geometry;
  return geometry;
}

HRESULT DeferredGeometry::Begin() {
  ++depth_;
  return S_OK;
}

HRESULT DeferredGeometry::End() {
  if (depth_ == 0) return S_FALSE;
  if (--depth_ > 0 || pending_.empty()) return S_OK;
  std::map<HWND, Pending> pending;
  // Moving windows runs their message handlers, which may begin and end a batch of their own; the
  // swap keeps them off the map walked here.
  pending.swap(pending_);
  HDWP batch = BeginDeferWindowPos(static_cast<int>(pending.size()));
  for (const auto& [window, change] : pending) {
    if (!IsWindow(window)) continue;
    const POINT at = change.position.value_or(POINT{0, 0});
    const SIZE size = change.size.value_or(SIZE{0, 0});
    const UINT flags = Flags(change.position.has_value(), change.size.has_value());
    // Once the batch handle is null, this window and those after it are placed singly.
    batch = batch ? DeferWindowPos(batch, window, nullptr, at.x, at.y, size.cx, size.cy, flags) : nullptr;
    if (!batch) SetWindowPos(window, nullptr, at.x, at.y, size.cx, size.cy, flags);
  }
  if (batch) EndDeferWindowPos(batch);
  return S_OK;
}

HRESULT DeferredGeometry::Place(IUnknown* component, const POINT* position, const SIZE* size) {
  const HWND window = NativeWindowOf(component);
  if (!window) return E_INVALIDARG;
  std::optional<POINT> at;
  if (position) {
    const POINT origin = ParentOrigin(component);
    // With the parent's origin at (10, 20), position (5, 5) becomes (15, 25).
    at = POINT{position->x + origin.x, position->y + origin.y};
  }
  if (depth_ > 0) {
    Pending& entry = pending_[window];
    // Only the part given is overwritten, so a move followed by a resize leaves one entry with
    // both.
    if (at) entry.position = at;
    if (size) entry.size = *size;
    return S_OK;
  }
  const POINT p = at.value_or(POINT{0, 0});
  const SIZE s = size ? *size : SIZE{0, 0};
  return SetWindowPos(window, nullptr, p.x, p.y, s.cx, s.cy, Flags(at.has_value(), size != nullptr))
             ? S_OK
             : LastErrorResult();
}
