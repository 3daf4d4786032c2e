/*
 * Connects a container's child collection with its layout. Additions and removals pass from
 * Collection to the container's own handlers, size requests travel up through state_, and Layout
 * works down over the children. In dynamic mode the children follow the container's size;
 * otherwise they keep their bounds and are only asked to lay themselves out.
 */
#include "core/containers/ContainerBase.h"

#include <algorithm>
#include <cstring>

#include "core/attributes/AttributeValues.h"
#include "core/com/FaceOf.h"
#include "core/containers/ContainerChildren.h"
#include "core/containers/ContainerSizing.h"
#include "interfaces/Component.h"
#include "interfaces/WindowFace.h"

ContainerBase::ContainerBase(IUnknown* owner) : FacePart(owner), children_(owner, this), state_(owner, &children_) {}

HRESULT ContainerBase::Collection::OnAdded(IUnknown* child) {
  container_->ChildAdded(child);
  return S_OK;
}

HRESULT ContainerBase::Collection::OnRemoved(IUnknown* child) {
  // A child that leaves takes its size request with it.
  container_->state_.Remove(child);
  container_->ChildRemoved(child);
  return S_OK;
}

HRESULT ContainerBase::Layout() {
  HRESULT result = S_OK;
  if (mode_ == kDynamicLayout) {
    SIZE size{};
    auto self = FaceOf<IOstrelComponent>(owner_);
    if (self.IsSet()) self->GetSize(&size);
    for (const InterfacePtr<IUnknown>& child : ChildrenOf(&children_)) {
      auto component = FaceOf<IOstrelComponent>(child.Get());
      auto constraints = FaceOf<ISizeConstraints>(child.Get());
      // A window built into another (a tool window of the main window) is
      // only owned by it: it keeps its own place and size.
      if (!component.IsSet() || !constraints.IsSet() || FaceOf<IWindow>(child.Get()).IsSet()) continue;
      SIZE max{};
      constraints->GetMaxSize(&max);
      // The child fills the container up to its own maximum: in a container of 800x600, a maximum
      // of 500x1000 gives 500x600. A failure is kept for the result but doesn't stop the remaining
      // children.
      const HRESULT hr =
          component->SetBounds(POINT{0, 0}, SIZE{std::min(size.cx, max.cx), std::min(size.cy, max.cy)});
      if (FAILED(hr)) result = hr;
    }
  }
  // Runs after the bounds are set, so that children arrange their content within the new size.
  QueryChildLayouts(&children_);
  return result;
}

HRESULT ContainerBase::RequestChildSize(IUnknown*, SIZE size) {
  // A dynamic child fills the container, so its request becomes the container's own; otherwise it
  // is accepted without effect.
  return mode_ == kDynamicLayout ? state_.RequestSizeFromParent(size) : S_OK;
}

void ContainerBase::ReadLayoutManager(IKSOXmlElement* element, LayoutMode defaultMode) {
  mode_ = defaultMode;
  ShortString value;
  // The default mode stands when the attribute is absent, and also when its text is neither of the
  // two below.
  if (!element || FAILED(GetAttributeString(element, "layoutmanager", value))) return;
  if (std::strcmp(value.c_str(), "fixed") == 0) {
    mode_ = kFixedLayout;
  } else if (std::strcmp(value.c_str(), "dynamic") == 0) {
    mode_ = kDynamicLayout;
  }
}

HRESULT ContainerBase::Resize(SIZE size) {
  if (mode_ == kDynamicLayout) {
    auto constraints = FaceOf<ISizeConstraints>(owner_);
    if (constraints.IsSet()) {
      SIZE min = size, max = size;
      constraints->GetMinSize(&min);
      constraints->GetMaxSize(&max);
      // The minimum wins in a conflict: a request of 90 with minimum 100 and maximum 80 gives 100.
      size.cx = std::max(min.cx, std::min(size.cx, max.cx));
      size.cy = std::max(min.cy, std::min(size.cy, max.cy));
    }
    auto self = FaceOf<IOstrelComponent>(owner_);
    if (self.IsSet()) self->SetSize(size);
  }
  // Layout reads the size back from the component, so SetSize has to come first.
  return Layout();
}

HRESULT ContainerBase::Extent(IUnknown*, SIZE, SIZE*) { return E_NOTIMPL; }
