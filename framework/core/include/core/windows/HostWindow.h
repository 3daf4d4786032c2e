#pragma once
// Finding the native window that hosts a component, converting between a
// component's coordinates and its ancestors', and repainting and restacking
// native windows.
#include <windows.h>

#include "interfaces/ComponentContainer.h"

// The nearest object above the component (its parents, and a popup menu's
// owner) that owns a native window, AddRef'd; E_FAIL when there is none.
HRESULT FindHostWindow(IUnknown* component, IUnknown** window);

// The native window handle of an object, or null.
HWND NativeWindowOf(IUnknown* object);
// The top-level window of an object that owns a native window or of the
// component it hosts: the owner a box that speaks for it takes. Null when
// there is none.
HWND TopWindowOf(IUnknown* object);

// The sum of the positions of the component and of each parent below the
// ancestor; E_FAIL when the chain of parents ends before the ancestor.
HRESULT SumOffsetsToAncestor(IUnknown* component, IUnknown* ancestor, long* dx, long* dy);

// Converts a point in the component's coordinates into the ancestor's.
HRESULT ToAncestorCoordinates(IUnknown* component, IUnknown* ancestor, POINT* point);

// The screen position of the component's origin: its host window's client
// origin plus the component's offset in it.
HRESULT GetComponentScreenOrigin(IUnknown* component, POINT* origin);

HRESULT InvalidateRectOf(HWND window, long left, long top, long right, long bottom);
HRESULT ValidateRectOf(HWND window, long left, long top, long right, long bottom);
// Invalidates the rectangle (the whole window when it is empty) and repaints
// at once.
HRESULT RedrawRectNow(HWND window, const RECT& rect);

// Places `window` below every native window among the container's
// descendants (depth first).
void RestackChildWindows(IComponentContainer* container, HWND window);
