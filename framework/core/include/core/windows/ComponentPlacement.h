#pragma once
// The components inside a window that hosts windowless components, in
// container order, depth first (parents before children, later siblings
// after earlier ones: the paint order; reversed, the hit-test order). Hidden
// components and their children are left out; components that own a native
// window are listed but not entered.
#include <windows.h>

#include <vector>

#include "core/com/InterfacePtr.h"

struct PlacedComponent {
  InterfacePtr<IUnknown> component;  // its identity
  RECT bounds;   // in the window's client coordinates
  RECT visible;  // bounds cut to every ancestor's bounds
  bool native;   // owns a window of its own
};

// Every shown component below `root` (the window's component, or its
// children's container).
std::vector<PlacedComponent> PlaceComponents(IUnknown* root);

// Which placed component takes a point of the window's client area: the
// topmost windowless one whose visible part holds the point and, under
// kMouseInput, whose IMouseInput hit test accepts it. Null when none does.
enum class PointTest { kMouseInput, kVisiblePart };
IUnknown* ComponentAtPoint(const std::vector<PlacedComponent>& placed, POINT point, PointTest test);

// The position of the component's rectangle in its host window's client
// area, and that window; false when it has no host window.
bool LocateInHostWindow(IUnknown* component, HWND* window, RECT* bounds);

// The same object (identity comparison); null equals only null.
bool SameComponent(IUnknown* a, IUnknown* b);
