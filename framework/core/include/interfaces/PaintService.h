#pragma once
// Repainting components in their host window (a face of IHostServices).
// Callable from any thread; an unknown or unparented component is S_OK with
// nothing done.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IPaintService, 0x56114401, 0xB72F, 0x11D3, 0x88, 0x02, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);

struct IPaintService : IUnknown {
  // 3: marks the component's rectangle in its host window for repainting.
  virtual HRESULT STDMETHODCALLTYPE Invalidate(IUnknown* component, long flag) = 0;
  // 4: withdraws a pending repaint of the component's rectangle.
  virtual HRESULT STDMETHODCALLTYPE Validate(IUnknown* component, long flag) = 0;
  // 5: the image whose opaque pixels form the component's background region.
  virtual HRESULT STDMETHODCALLTYPE SetBackgroundRegion(IUnknown* component, long imageId, SIZE size) = 0;
  // 6: a new image of one colour (0x00BBGGRR).
  virtual HRESULT STDMETHODCALLTYPE CreateSolidImage(long width, long height, COLORREF colour, long* imageId) = 0;
};
OSTREL_INTERFACE_ID(IPaintService, IID_IPaintService);
