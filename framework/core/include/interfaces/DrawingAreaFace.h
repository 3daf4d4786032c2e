#pragma once
// A drawing area: a surface its listeners paint.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/DrawingSurface.h"

OSTREL_GUID(IID_IDrawingArea, 0xB55CD82F, 0xFA61, 0x4946, 0xB7, 0xDF, 0x05, 0x32, 0xEA, 0x17, 0x04, 0x19);
OSTREL_GUID(IID_IPaintListener, 0x8DD8A879, 0x613B, 0x415B, 0xA7, 0x38, 0xC8, 0x38, 0x68, 0x49, 0x1C, 0xD6);

struct IDrawingArea : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invalidate() = 0;  // 3: redraws the whole area
  // 4: a flag of the area's own that its drawing does not consult.
  virtual HRESULT STDMETHODCALLTYPE SetOption(long flag) = 0;
  // 5: a value above 0xFFFFFF clears the background colour.
  virtual HRESULT STDMETHODCALLTYPE SetBackgroundColor(COLORREF color) = 0;
};

struct IPaintListener : IUnknown {
  // 3: the area's size is known (told once to a new listener) or changed.
  virtual HRESULT STDMETHODCALLTYPE AreaSized(IUnknown* area) = 0;
  // 4: paint now; `rect` is {0, 0, width, height}.
  virtual HRESULT STDMETHODCALLTYPE Paint(IDrawingSurface* surface, const RECT* rect, IUnknown* area) = 0;
};

OSTREL_INTERFACE_ID(IDrawingArea, IID_IDrawingArea);
OSTREL_INTERFACE_ID(IPaintListener, IID_IPaintListener);
