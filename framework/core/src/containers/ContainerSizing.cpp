/*
 * Derives container sizes from the children and carries layout calls between levels.
 * QueryChildLayouts passes a layout down, while RequestSizeFromParent passes a size request one
 * level up. The remaining functions measure the shown children to find a container's size or its
 * limits, and values from the XML element take precedence over the measured ones.
 */
#include "core/containers/ContainerSizing.h"

#include <algorithm>
#include <optional>

#include "core/attributes/AttributeValues.h"
#include "core/com/FaceOf.h"
#include "core/containers/ContainerChildren.h"
#include "interfaces/Component.h"
#include "interfaces/Layout.h"

namespace {

// `pick` chooses between the scale so far and a child's ratio on one axis;
// it gives nothing when the ratio does not qualify.
template <class Pick>
Scale ChildrenScale(IComponentContainer* children, bool useMinimum, Pick pick) {
  // Empty means that no child has qualified on that axis yet. If it stays so, the scale is 1.0 and
  // leaves the size as it is.
  std::optional<double> x, y;
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(children)) {
    auto component = FaceOf<IOstrelComponent>(child.Get());
    auto constraints = FaceOf<ISizeConstraints>(child.Get());
    if (!component.IsSet() || !constraints.IsSet() || !component->IsShown()) continue;
    SIZE size{}, limit{};
    component->GetSize(&size);
    if (useMinimum) {
      constraints->GetMinSize(&limit);
    } else {
      constraints->GetMaxSize(&limit);
    }
    // A child with no width or height is left out on that axis, which also avoids a division by
    // zero.
    if (size.cx != 0) x = pick(x, static_cast<double>(limit.cx) / size.cx);
    if (size.cy != 0) y = pick(y, static_cast<double>(limit.cy) / size.cy);
  }
  return Scale{x.value_or(1.0), y.value_or(1.0)};
}

}  // namespace

HRESULT QueryChildLayouts(IComponentContainer* children) {
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(children)) {
    auto layout = FaceOf<ILayout>(child.Get());
    if (!layout.IsSet()) continue;
    auto component = FaceOf<IOstrelComponent>(child.Get());
    // Only a child known to be invisible is skipped; one without a component face is still laid
    // out. The first failure ends the pass.
    if (component.IsSet() && !component->IsVisible()) continue;
    const HRESULT hr = layout->Layout();
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT RequestSizeFromParent(IUnknown* container, SIZE size) {
  auto component = FaceOf<IOstrelComponent>(container);
  if (!component.IsSet()) return E_FAIL;
  InterfacePtr<IComponentContainer> parent;
  if (FAILED(component->GetParent(parent.Receive())) || !parent.IsSet()) return E_FAIL;
  auto layout = FaceOf<ILayout>(parent.Get());
  if (!layout.IsSet()) return E_FAIL;
  // The parent decides what becomes of the request, including whether it goes further up.
  return layout->RequestChildSize(container, size);
}

// Finds the furthest right and bottom edges, counting from 0. Children at x 0 and 100 with widths
// 100 and 50 give 150; if the second is passed as child with a proposed width of 80, the result is
// 180.
SIZE ChildrenExtent(IComponentContainer* children, IUnknown* child, SIZE proposed) {
  auto special = FaceOf<IUnknown>(child);
  SIZE extent{0, 0};
  for (const InterfacePtr<IUnknown>& each : ChildrenOf(children)) {
    auto component = FaceOf<IOstrelComponent>(each.Get());
    if (!component.IsSet() || !component->IsShown()) continue;
    POINT position{};
    SIZE size{};
    component->GetPosition(&position);
    component->GetSize(&size);
    if (special.IsSet() && each.Get() == special.Get()) size = proposed;
    extent.cx = std::max(extent.cx, position.x + size.cx);
    extent.cy = std::max(extent.cy, position.y + size.cy);
  }
  return extent;
}

HRESULT ApplyWidthHeightAttributes(IUnknown* container, IKSOXmlElement* element) {
  auto component = FaceOf<IOstrelComponent>(container);
  auto children = FaceOf<IComponentContainer>(container);
  if (!component.IsSet()) return E_FAIL;
  SIZE size{};
  component->GetSize(&size);
  const SIZE extent = ChildrenExtent(children.Get());
  int value = 0;
  // Each axis is settled separately: the attribute first, then the children's extent, and the
  // current size if that extent is 0.
  if (element && SUCCEEDED(ReadIntAttribute(element, "width", &value))) {
    size.cx = value;
  } else if (extent.cx != 0) {
    size.cx = extent.cx;
  }
  if (element && SUCCEEDED(ReadIntAttribute(element, "height", &value))) {
    size.cy = value;
  } else if (extent.cy != 0) {
    size.cy = extent.cy;
  }
  return component->SetSize(size);
}

// Takes the largest ratio that is not above 1, so the container shrinks no further than its least
// flexible child. Children of width 100 with minimums 50 and 80 give 0.5 and 0.8, and the scale is
// 0.8.
Scale ChildrenMinScale(IComponentContainer* children) {
  return ChildrenScale(children, true, [](std::optional<double> scale, double ratio) {
    return ratio <= 1.0 ? std::optional<double>(std::max(scale.value_or(ratio), ratio)) : scale;
  });
}

// The counterpart for growth takes the smallest ratio of at least 1: maximums of 300 and 150 for
// widths of 100 give 3.0 and 1.5, so 1.5 is used.
Scale ChildrenMaxScale(IComponentContainer* children) {
  return ChildrenScale(children, false, [](std::optional<double> scale, double ratio) {
    return ratio >= 1.0 ? std::optional<double>(std::min(scale.value_or(ratio), ratio)) : scale;
  });
}

namespace {

SIZE Scaled(SIZE size, Scale scale) {
  // The cast drops the fraction, so 101 scaled by 0.5 becomes 50.
  return {static_cast<LONG>(size.cx * scale.x), static_cast<LONG>(size.cy * scale.y)};
}

void ReadLimit(IKSOXmlElement* element, const char* name, SIZE* limit) {
  // Starts from the limit computed so far, which the attribute may then replace.
  Pair pair{limit->cx, limit->cy};
  ReadSizeAttribute(element, name, &pair);
  *limit = {pair.x, pair.y};
}

}  // namespace

void ReadScaledLimits(IKSOXmlElement* element, SIZE size, IComponentContainer* children, SIZE* minimum,
                      SIZE* maximum) {
  *minimum = Scaled(size, ChildrenMinScale(children));
  ReadLimit(element, "minsize", minimum);
  *maximum = Scaled(size, ChildrenMaxScale(children));
  ReadLimit(element, "maxsize", maximum);
}
