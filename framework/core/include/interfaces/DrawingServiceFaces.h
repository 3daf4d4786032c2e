#pragma once
// The host's drawing service: images by 32-bit id (shared with the image
// service), their reference counts, and text measurement. Images are 32 bits
// per pixel, top-down.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/TextObject.h"

struct IImageClient;

OSTREL_MAKER_GUID(CLSID_DrawingService, 0x00003711);
OSTREL_GUID(IID_IDrawingService, 0xEAEAC9D1, 0xF8FD, 0x11D3, 0x94, 0xF3, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);
OSTREL_GUID(IID_IImageRefService, 0x99BDA0A0, 0x583D, 0x11D4, 0x85, 0x5F, 0x00, 0xD0, 0xB7, 0x2E, 0x35, 0x4B);
OSTREL_GUID(IID_ITextRenderer, 0x52DCA451, 0x6907, 0x11D4, 0x85, 0x80, 0x00, 0xD0, 0xB7, 0x2E, 0x35, 0x4B);

// The pixels of a locked image.
struct ImagePixels {
  long height;
  long width;
  long bitsPerPixel;
  long stride;  // bytes from one row to the next
  long reserved;
  BYTE* pixels;
};

struct IDrawingService : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateImage(long width, long height, long bitsPerPixel, long* imageId,
                                                COLORREF fill) = 0;                                   // 3
  virtual HRESULT STDMETHODCALLTYPE FreeImage(long imageId) = 0;                                      // 4
  // 5: locks the image's pixels into `pixels`; a null `pixels` unlocks it.
  virtual HRESULT STDMETHODCALLTYPE LockPixels(long imageId, ImagePixels* pixels) = 0;
  // 6: S_OK when the image's pixel under the point (in `rect`'s frame) is opaque.
  virtual HRESULT STDMETHODCALLTYPE HitTestPixel(long imageId, const RECT* rect, POINT point) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetImageRect(long imageId, RECT* rect) = 0;                      // 7
  virtual HRESULT STDMETHODCALLTYPE ScaleImage(long imageId, long width, long height, long* scaledId) = 0;  // 8
  // 9/10: the client is told of changes of the image (IImageClient slot 6).
  virtual HRESULT STDMETHODCALLTYPE Subscribe(IImageClient* client, long imageId) = 0;               // 9
  virtual HRESULT STDMETHODCALLTYPE Unsubscribe(IImageClient* client, long imageId) = 0;             // 10
};

struct IImageRefService : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE IsValid(long imageId) = 0;      // 3: S_OK or S_FALSE
  virtual HRESULT STDMETHODCALLTYPE AddImageRef(long imageId) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE ReleaseImageRef(long imageId) = 0;  // 5
};

struct ITextRenderer : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }  // 3
  virtual HRESULT STDMETHODCALLTYPE Reserved4() { return E_NOTIMPL; }  // 4
  virtual HRESULT STDMETHODCALLTYPE Reserved5() { return E_NOTIMPL; }  // 5
  virtual HRESULT STDMETHODCALLTYPE Reserved6() { return E_NOTIMPL; }  // 6
  virtual HRESULT STDMETHODCALLTYPE Reserved7() { return E_NOTIMPL; }  // 7
  virtual HRESULT STDMETHODCALLTYPE Reserved8() { return E_NOTIMPL; }  // 8
  // 9: the size of the text on one line in the font (style and size as
  // IDrawingSurface::SetFont).
  virtual HRESULT STDMETHODCALLTYPE Measure(ITextObject* text, const char* face, long style, long size,
                                            SIZE* extent) = 0;
};
OSTREL_INTERFACE_ID(IDrawingService, IID_IDrawingService);
OSTREL_INTERFACE_ID(IImageRefService, IID_IImageRefService);
OSTREL_INTERFACE_ID(ITextRenderer, IID_ITextRenderer);
