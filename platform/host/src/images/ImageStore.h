#pragma once
// The process's images, by 32-bit id (shared by the drawing service, the
// image service, the paint service and the drawing surfaces): 32-bit top-down
// pixels, a reference count each (the creator holds the first reference),
// and the clients told when an image's pixels change. Thread-safe; clients
// are not held (they unsubscribe before they go).
#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "interfaces/DrawingServiceFaces.h"
#include "interfaces/VisualComponentFaces.h"
#include "paint/Dib.h"

class ImageStore {
 public:
  static ImageStore& Instance();

  // A new image filled with `fill` (0xTTBBGGRR: a COLORREF with the
  // transparency in its top byte); -1 when it cannot be made (a size above
  // the image limits is reported).
  long Create(long width, long height, COLORREF fill);
  // Takes the pixels over as a new image; -1 for an invalid one.
  long Adopt(Dib pixels);

  bool IsValid(long id) const;
  HRESULT AddRef(long id);
  // The last release frees the image.
  HRESULT Release(long id);
  // Frees the image whatever its count; its clients are told.
  HRESULT Free(long id);

  // The image's pixels for drawing (GUI thread), or null.
  std::shared_ptr<const Dib> Pixels(long id) const;
  HRESULT GetRect(long id, RECT* rect) const;
  // One lock at a time; unlocking tells the clients the image changed.
  HRESULT Lock(long id, ImagePixels* pixels);
  HRESULT Unlock(long id);
  // S_OK when the pixel under `point` of the image stretched over `rect` is
  // solid: neither clear (top byte 0xFF) nor the key colour magenta.
  HRESULT HitTest(long id, const RECT& rect, POINT point) const;
  // A new image of the size, scaled from the image (nearest pixel); a size
  // above the image limits is reported and refused (E_INVALIDARG).
  HRESULT Scale(long id, long width, long height, long* scaledId);

  HRESULT Subscribe(IImageClient* client, long id);
  HRESULT Unsubscribe(IImageClient* client, long id);
  // Tells the image's clients that its pixels changed.
  void NotifyChanged(long id);

 private:
  struct Image {
    std::shared_ptr<Dib> pixels;
    long references = 1;
    bool locked = false;
    std::vector<IImageClient*> clients;
  };

  std::vector<IImageClient*> ClientsOf(long id) const;
  long Insert(Dib pixels);

  mutable std::mutex mutex_;
  std::map<long, Image> images_;
  long nextId_ = 1;
};
