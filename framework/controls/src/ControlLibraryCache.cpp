/*
 * Creates the control library on the first Get and hands that same object to later callers. The
 * cache keeps the creator's reference for itself and adds one for each caller. Shutdown gives the
 * cache's reference back and reports whether it was the last, while Forget only clears the
 * pointer.
 */
#include "controls/ControlLibraryCache.h"

#include "controls/BasicControlsLibrary.h"

namespace {

// The library behind the IUnknown its creator handed out (its own, as the
// library is never aggregated).
BasicControlsLibrary* LibraryOf(IUnknown* unknown) {
  // Goes down through AggregatableObject, the same base Get goes up through when it hands the
  // library out.
  return static_cast<BasicControlsLibrary*>(static_cast<AggregatableObject*>(unknown));
}

}  // namespace

HRESULT ControlLibraryCache::Get(IUnknown** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!cached_) {
    IUnknown* made = nullptr;
    const HRESULT hr = createLibrary_(nullptr, &made);
    // cached_ stays null after a failed creation, so the next Get tries again.
    if (FAILED(hr)) return hr;
    cached_ = LibraryOf(made);
  }
  // This reference is the caller's to release; the one from createLibrary_ stays with the cache.
  cached_->AddRef();
  *out = static_cast<AggregatableObject*>(cached_);
  return S_OK;
}

// E_FAIL means either that nothing was cached or that others still hold the library. In the second
// case the cache has let go all the same, and a later Get creates a new library.
HRESULT ControlLibraryCache::Shutdown() {
  if (!cached_) return E_FAIL;
  BasicControlsLibrary* library = cached_;
  // Cleared before the release, so the cache never points at a library that Release has destroyed.
  cached_ = nullptr;
  library->StopIdleService();
  return library->Release() == 0 ? S_OK : E_FAIL;
}

// Drops the pointer without releasing it, and ignores a library other than the cached one.
void ControlLibraryCache::Forget(const BasicControlsLibrary* library) {
  if (cached_ == library) cached_ = nullptr;
}
