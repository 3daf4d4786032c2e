#pragma once
// Mouse capture for windowless components (a face of IHostServices): while a
// component holds it, every mouse event of its host window goes to it.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IMouseCaptureService, 0x2E12FD49, 0xCF72, 0x11D3, 0x94, 0xEB, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);

struct IMouseCaptureService : IUnknown {
  // 3: S_OK and the holder when a component holds the capture, else S_FALSE.
  virtual HRESULT STDMETHODCALLTYPE GetCaptureHolder(IUnknown** holder) = 0;
  virtual HRESULT STDMETHODCALLTYPE Capture(IUnknown* component) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE ReleaseCapture() = 0;              // 5
};
OSTREL_INTERFACE_ID(IMouseCaptureService, IID_IMouseCaptureService);
