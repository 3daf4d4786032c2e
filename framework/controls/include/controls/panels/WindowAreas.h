#pragma once
// What IWindowGeometry does on a component's own window: an empty (or null)
// rectangle stands for the whole client area. Nothing without a window.
#include <windows.h>

HRESULT InvalidateWindowArea(HWND window, const RECT* area);
HRESULT ValidateWindowArea(HWND window, const RECT* area);
// Repaints the area at once.
HRESULT RedrawWindowArea(HWND window, const RECT* area);
