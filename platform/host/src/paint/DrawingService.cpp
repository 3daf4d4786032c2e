/*
 * Answers the drawing service's calls by passing them to the shared image store, or to the text
 * measurer for Measure. What is added here is mainly argument checks and the turning of plain
 * results into HRESULTs.
 */
#include "paint/DrawingService.h"

#include "core/text/TextFunctions.h"
#include "images/ImageStore.h"

HRESULT DrawingService::CreateImage(long width, long height, long bitsPerPixel, long* imageId, COLORREF fill) {
  if (!imageId) return E_POINTER;
  *imageId = -1;
  // The id is already -1 by now, so a caller that ignores the error does not go on with a stale
  // one.
  if (bitsPerPixel != 32 || width <= 0 || height <= 0) return E_INVALIDARG;
  *imageId = ImageStore::Instance().Create(width, height, fill);
  // The store reports failure as -1 without a reason, so every refusal, whatever its cause, comes
  // out as E_OUTOFMEMORY.
  return *imageId != -1 ? S_OK : E_OUTOFMEMORY;
}

HRESULT DrawingService::FreeImage(long imageId) { return ImageStore::Instance().Free(imageId); }

// One entry serves both directions: with a structure to fill it locks the image, with null it
// unlocks it.
HRESULT DrawingService::LockPixels(long imageId, ImagePixels* pixels) {
  return pixels ? ImageStore::Instance().Lock(imageId, pixels) : ImageStore::Instance().Unlock(imageId);
}

HRESULT DrawingService::HitTestPixel(long imageId, const RECT* rect, POINT point) {
  // The store takes the rectangle by reference, so null has to be turned away first.
  return rect ? ImageStore::Instance().HitTest(imageId, *rect, point) : E_INVALIDARG;
}

HRESULT DrawingService::GetImageRect(long imageId, RECT* rect) { return ImageStore::Instance().GetRect(imageId, rect); }

HRESULT DrawingService::ScaleImage(long imageId, long width, long height, long* scaledId) {
  return ImageStore::Instance().Scale(imageId, width, height, scaledId);
}

HRESULT DrawingService::Subscribe(IImageClient* client, long imageId) {
  return ImageStore::Instance().Subscribe(client, imageId);
}

HRESULT DrawingService::Unsubscribe(IImageClient* client, long imageId) {
  return ImageStore::Instance().Unsubscribe(client, imageId);
}

// S_FALSE is a success code too, so callers must compare with S_OK; SUCCEEDED holds for both
// answers.
HRESULT DrawingService::IsValid(long imageId) { return ImageStore::Instance().IsValid(imageId) ? S_OK : S_FALSE; }

HRESULT DrawingService::AddImageRef(long imageId) { return ImageStore::Instance().AddRef(imageId); }

HRESULT DrawingService::ReleaseImageRef(long imageId) { return ImageStore::Instance().Release(imageId); }

HRESULT DrawingService::Measure(ITextObject* text, const char* face, long style, long size, SIZE* extent) {
  if (!text || !extent) return E_INVALIDARG;
  // The face is not checked here: null goes on to the measurer as it is.
  return measurer_.Measure(TextChars(text), face, style, size, extent) ? S_OK : E_FAIL;
}
