/*
 * Keeps images in a map from id to pixels, reference count, lock flag and clients, all guarded by
 * one mutex. Images enter through Insert, whether filled, adopted or scaled, and leave through
 * Free, directly or on the last Release. The mutex is not recursive, so methods that go on to call
 * another locking method or a client first leave their locked scope. Readers share ownership of
 * the pixels, which therefore outlive the removal of the image while someone still draws from
 * them.
 */
#include "images/ImageStore.h"

#include <algorithm>

#include "core/com/InterfacePtr.h"
#include "images/ImageLimits.h"

namespace {

constexpr std::uint32_t kMagenta = 0x00FF00FF;

}  // namespace

ImageStore& ImageStore::Instance() {
  static ImageStore store;
  return store;
}

// Ids count up from 1 and are not reused after a free, so a stale id fails the lookup instead of
// reaching a newer image.
long ImageStore::Insert(Dib pixels) {
  if (!pixels.IsValid()) return -1;
  std::lock_guard<std::mutex> lock(mutex_);
  const long id = nextId_++;
  images_[id].pixels = std::make_shared<Dib>(std::move(pixels));
  return id;
}

long ImageStore::Create(long width, long height, COLORREF fill) {
  if (!CheckImageSize("drawing surface", width, height)) return -1;
  // Only the low three bytes are a colour to convert; the transparency byte is split off and put
  // back unchanged. A fill of 0x800000FF converts 0x0000FF and keeps 0x80 on top.
  return Insert(Dib::Make(width, height, PixelFromColour(fill & 0xFFFFFF) | (fill & 0xFF000000)));
}

long ImageStore::Adopt(Dib pixels) { return Insert(std::move(pixels)); }

bool ImageStore::IsValid(long id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return images_.count(id) != 0;
}

HRESULT ImageStore::AddRef(long id) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = images_.find(id);
  if (found == images_.end()) return E_INVALIDARG;
  ++found->second.references;
  return S_OK;
}

HRESULT ImageStore::Release(long id) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = images_.find(id);
    if (found == images_.end()) return E_INVALIDARG;
    if (--found->second.references > 0) return S_OK;
  }
  // Free takes the mutex itself, so the scope above must have ended or this would deadlock.
  return Free(id);
}

HRESULT ImageStore::Free(long id) {
  std::vector<IImageClient*> clients;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = images_.find(id);
    if (found == images_.end()) return E_INVALIDARG;
    // The clients are moved out before the entry is erased, then called without the mutex. They
    // may call the store again, and already find the id gone.
    clients = std::move(found->second.clients);
    images_.erase(found);
  }
  for (IImageClient* client : clients) client->ImageFreed(id);
  return S_OK;
}

std::shared_ptr<const Dib> ImageStore::Pixels(long id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = images_.find(id);
  return found != images_.end() ? found->second.pixels : nullptr;
}

HRESULT ImageStore::GetRect(long id, RECT* rect) const {
  if (!rect) return E_POINTER;
  const auto pixels = Pixels(id);
  if (!pixels) return E_INVALIDARG;
  *rect = {0, 0, pixels->Width(), pixels->Height()};
  return S_OK;
}

HRESULT ImageStore::Lock(long id, ImagePixels* out) {
  if (!out) return E_POINTER;
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = images_.find(id);
  if (found == images_.end()) return E_INVALIDARG;
  // A second lock is refused rather than counted, so one Unlock is enough to end it.
  if (found->second.locked) return E_ACCESSDENIED;
  GdiFlush();  // pending GDI drawing into the image lands before the caller reads
  const Dib& dib = *found->second.pixels;
  *out = {dib.Height(), dib.Width(), 32, dib.Stride(), 0, reinterpret_cast<BYTE*>(dib.Pixels())};
  found->second.locked = true;
  return S_OK;
}

HRESULT ImageStore::Unlock(long id) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = images_.find(id);
    if (found == images_.end()) return E_INVALIDARG;
    // Unlocking an image that is not locked tells no client.
    if (!found->second.locked) return S_FALSE;
    found->second.locked = false;
  }
  NotifyChanged(id);
  return S_OK;
}

HRESULT ImageStore::HitTest(long id, const RECT& rect, POINT point) const {
  const auto pixels = Pixels(id);
  if (!pixels) return E_INVALIDARG;
  const long width = rect.right - rect.left;
  const long height = rect.bottom - rect.top;
  // PtInRect leaves out the right and bottom edges, so the scaled coordinates below stay inside
  // the image.
  if (width <= 0 || height <= 0 || !PtInRect(&rect, point)) return S_FALSE;
  // Maps the point back to an image column, rounding down: 5 pixels into a 20 wide rectangle over
  // an 8 wide image gives 5 * 8 / 20 = 2.
  const long x = (point.x - rect.left) * pixels->Width() / width;
  const long y = (point.y - rect.top) * pixels->Height() / height;
  const std::uint32_t pixel = pixels->At(x, y);
  // The magenta test compares the whole pixel, so it matches only with a top byte of 0.
  return (pixel >> 24) == 0xFF || pixel == kMagenta ? S_FALSE : S_OK;
}

HRESULT ImageStore::Scale(long id, long width, long height, long* scaledId) {
  if (!scaledId) return E_POINTER;
  *scaledId = -1;
  const auto source = Pixels(id);
  if (!source) return E_INVALIDARG;
  if (!CheckImageSize("scaled image", width, height)) return E_INVALIDARG;
  Dib scaled = Dib::Make(width, height, 0);
  if (!scaled.IsValid()) return E_INVALIDARG;
  for (long y = 0; y < height; ++y) {
    for (long x = 0; x < width; ++x) {
      // Each target pixel takes the source pixel at its proportional place, rounded down: from 4
      // to 8 columns, column 5 reads 5 * 4 / 8 = 2.
      scaled.At(x, y) = source->At(x * source->Width() / width, y * source->Height() / height);
    }
  }
  *scaledId = Adopt(std::move(scaled));
  return *scaledId != -1 ? S_OK : E_OUTOFMEMORY;
}

HRESULT ImageStore::Subscribe(IImageClient* client, long id) {
  if (!client) return E_INVALIDARG;
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = images_.find(id);
  if (found == images_.end()) return E_INVALIDARG;
  auto& clients = found->second.clients;
  // A client is listed once however often it subscribes, so one Unsubscribe removes it.
  if (std::find(clients.begin(), clients.end(), client) == clients.end()) clients.push_back(client);
  return S_OK;
}

HRESULT ImageStore::Unsubscribe(IImageClient* client, long id) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = images_.find(id);
  if (found == images_.end()) return S_FALSE;
  auto& clients = found->second.clients;
  const auto at = std::find(clients.begin(), clients.end(), client);
  if (at == clients.end()) return S_FALSE;
  clients.erase(at);
  return S_OK;
}

// Returns a copy, so clients can subscribe or unsubscribe while NotifyChanged walks the list.
std::vector<IImageClient*> ImageStore::ClientsOf(long id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = images_.find(id);
  return found != images_.end() ? found->second.clients : std::vector<IImageClient*>{};
}

void ImageStore::NotifyChanged(long id) {
  for (IImageClient* client : ClientsOf(id)) client->ImageChanged(id);
}
