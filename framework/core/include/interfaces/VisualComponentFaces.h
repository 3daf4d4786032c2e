#pragma once
// Faces of components that draw themselves in their host window and use
// images of the drawing service.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/DrawingSurface.h"

OSTREL_GUID(IID_IVisualComponent, 0xA2CCEE91, 0x6D63, 0x11D4, 0x95, 0x0A, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);
OSTREL_GUID(IID_IImageClient, 0x06182B20, 0x6994, 0x11D4, 0x85, 0x80, 0x00, 0xD0, 0xB7, 0x2E, 0x35, 0x4B);
OSTREL_GUID(IID_IImageOwner, 0x99341C52, 0x966E, 0x11D4, 0x94, 0xFC, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
OSTREL_GUID(IID_IMnemonicTarget, 0x097B3CE0, 0x45DE, 0x11D4, 0x82, 0xE2, 0x00, 0xD0, 0xB7, 0x72, 0xF2, 0x9D);

struct IVisualComponent : IUnknown {
  // 3: non-zero when the host paints the component onto its window's surface.
  virtual BOOL STDMETHODCALLTYPE IsWindowless() = 0;
  // 4: paints `rect` (local coordinates) of the component.
  virtual HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) = 0;
};

// Told by the drawing service about images the client subscribed to.
struct IImageClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetClientState() = 0;           // 3: 0
  virtual HRESULT STDMETHODCALLTYPE ImageLoaded(long imageId) = 0;  // 4: accepted, ignored
  virtual HRESULT STDMETHODCALLTYPE ImageFreed(long imageId) = 0;   // 5: accepted, ignored
  virtual HRESULT STDMETHODCALLTYPE ImageChanged(long imageId) = 0;  // 6
};

// Asked to give back images and native resources before the component is
// released.
struct IImageOwner : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ReleaseResources() = 0;  // 3
};

// Told the index of the label's mnemonic character ('&' marks it in layouts).
struct IMnemonicTarget : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetMnemonic(long index) = 0;  // 3
};

OSTREL_INTERFACE_ID(IVisualComponent, IID_IVisualComponent);
OSTREL_INTERFACE_ID(IImageClient, IID_IImageClient);
OSTREL_INTERFACE_ID(IImageOwner, IID_IImageOwner);
OSTREL_INTERFACE_ID(IMnemonicTarget, IID_IMnemonicTarget);
