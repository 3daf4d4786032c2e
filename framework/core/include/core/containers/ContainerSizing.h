#pragma once
// Sizing helpers shared by containers, layouts and windows.
#include <windows.h>

#include "interfaces/ComponentContainer.h"
#include "interfaces/XmlElement.h"

// Lays out every child that answers ILayout and is visible by its own bit (a
// child without IOstrelComponent counts as visible), in order, stopping at
// the first failure, which is returned; else S_OK.
HRESULT QueryChildLayouts(IComponentContainer* children);

// Passes a size request of `container` to its parent's ILayout. E_FAIL when
// the container has no parent or the parent does not answer ILayout.
HRESULT RequestSizeFromParent(IUnknown* container, SIZE size);

// The largest right and bottom edge (left + width, top + height) over the
// shown children. `child`, when given, counts at `proposed` instead of its
// current size.
SIZE ChildrenExtent(IComponentContainer* children, IUnknown* child = nullptr, SIZE proposed = {});

// Sizes `container` from its "width" and "height"; a missing one comes from
// the shown children's extent (when that is not 0, else the current size stays).
HRESULT ApplyWidthHeightAttributes(IUnknown* container, IKSOXmlElement* element);

struct Scale {
  double x;
  double y;
};
// Over the shown children that answer ISizeConstraints, per axis: the largest
// ratio minimum / current size not above 1, and the smallest ratio maximum /
// current size not below 1. An axis no child gives a ratio for has scale 1,
// so the container keeps its size there.
Scale ChildrenMinScale(IComponentContainer* children);
Scale ChildrenMaxScale(IComponentContainer* children);

// A container's size limits: its size scaled by its children's minimum and
// maximum scales, unless the element's "minsize" / "maxsize" give them (a
// half given as "auto" keeps the scaled value).
void ReadScaledLimits(IKSOXmlElement* element, SIZE size, IComponentContainer* children, SIZE* minimum,
                      SIZE* maximum);
