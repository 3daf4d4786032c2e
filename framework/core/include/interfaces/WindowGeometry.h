#pragma once
// Repainting parts of a component's own window. An empty rectangle stands for
// the whole window; rectangles are in the window's client coordinates.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IWindowGeometry, 0xCA592AC0, 0xC9FE, 0x11D3, 0x94, 0xE9, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);

struct IWindowGeometry : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE InvalidateArea(const RECT* area) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE ValidateArea(const RECT* area) = 0;    // 4
  virtual HRESULT STDMETHODCALLTYPE RedrawArea(const RECT* area) = 0;      // 5: at once
};

OSTREL_INTERFACE_ID(IWindowGeometry, IID_IWindowGeometry);
