#pragma once
// Batched moves of native windows (a face of IHostServices). Between Begin and
// End (counted, nested) position and size requests are collected and applied
// together at the outermost End; outside a batch they apply at once.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IDeferredGeometryService, 0x599966B4, 0xA9D7, 0x4277, 0xA9, 0x6A, 0x70, 0xD9, 0xC0, 0x46, 0x07, 0x1F);

struct IDeferredGeometryService : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Begin(IUnknown* component) = 0;                          // 3
  virtual HRESULT STDMETHODCALLTYPE End(IUnknown* component) = 0;                            // 4
  virtual HRESULT STDMETHODCALLTYPE SetPosition(IUnknown* component, POINT position) = 0;    // 5
  virtual HRESULT STDMETHODCALLTYPE SetSize(IUnknown* component, SIZE size) = 0;             // 6
  virtual HRESULT STDMETHODCALLTYPE SetBounds(IUnknown* component, POINT position, SIZE size) = 0;  // 7
  // 8: non-zero while a batch is open for the component's window.
  virtual BOOL STDMETHODCALLTYPE IsDeferred(IUnknown* component) = 0;
};
OSTREL_INTERFACE_ID(IDeferredGeometryService, IID_IDeferredGeometryService);
