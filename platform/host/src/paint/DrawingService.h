/*
 * Combines three interfaces in one object that holds no images itself. Ids refer to the store
 * shared by the whole process, so an id made through one instance can be used through another, and
 * destroying an instance frees no image.
 */
#pragma once
// The drawing service {00003711}: images of the image store by id, their
// reference counts (IImageRefService) and text measurement (ITextRenderer).
// Only 32 bits per pixel are made.
#include "ComSupport.h"
#include "interfaces/DrawingServiceFaces.h"
#include "paint/TextMeasurer.h"

class DrawingService final : public MultiInterfaceObject<IDrawingService, IImageRefService, ITextRenderer> {
 public:
  // IDrawingService
  HRESULT STDMETHODCALLTYPE CreateImage(long width, long height, long bitsPerPixel, long* imageId,
                                        COLORREF fill) override;
  HRESULT STDMETHODCALLTYPE FreeImage(long imageId) override;
  // Null `pixels` means unlock, so a lock is ended by a second call with the same id.
  HRESULT STDMETHODCALLTYPE LockPixels(long imageId, ImagePixels* pixels) override;
  HRESULT STDMETHODCALLTYPE HitTestPixel(long imageId, const RECT* rect, POINT point) override;
  HRESULT STDMETHODCALLTYPE GetImageRect(long imageId, RECT* rect) override;
  HRESULT STDMETHODCALLTYPE ScaleImage(long imageId, long width, long height, long* scaledId) override;
  HRESULT STDMETHODCALLTYPE Subscribe(IImageClient* client, long imageId) override;
  HRESULT STDMETHODCALLTYPE Unsubscribe(IImageClient* client, long imageId) override;

  // IImageRefService
  HRESULT STDMETHODCALLTYPE IsValid(long imageId) override;
  // These count references to the image, not to this object, whose lifetime AddRef and Release
  // govern.
  HRESULT STDMETHODCALLTYPE AddImageRef(long imageId) override;
  HRESULT STDMETHODCALLTYPE ReleaseImageRef(long imageId) override;

  // ITextRenderer
  HRESULT STDMETHODCALLTYPE Measure(ITextObject* text, const char* face, long style, long size,
                                    SIZE* extent) override;

 private:
  // The one piece of state per instance.
  TextMeasurer measurer_;
};
