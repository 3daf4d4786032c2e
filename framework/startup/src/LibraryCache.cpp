/*
 * Creates the library on the first Get and hands out the same one until Drop, with a reference for
 * each caller.
 */
#include "startup/LibraryCache.h"

HRESULT LibraryCache::Get(IUnknown** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!cached_) {
    const HRESULT hr = createLibrary_(nullptr, &cached_);
    if (FAILED(hr)) return hr;
  }
  cached_->AddRef();
  *out = cached_;
  return S_OK;
}

HRESULT LibraryCache::Drop() {
  if (!cached_) return E_FAIL;
  IUnknown* library = cached_;
  // Cleared before the release, so a Get made meanwhile creates a new library instead of handing
  // out the leaving one.
  cached_ = nullptr;
  if (rule_.beforeRelease) rule_.beforeRelease(library);
  const ULONG left = library->Release();
  return rule_.failWhenHeld && left != 0 ? E_FAIL : S_OK;
}
