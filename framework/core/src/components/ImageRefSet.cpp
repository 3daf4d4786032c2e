/*
 * Holds references to the images a component uses and repaints it when one changes. Services are
 * fetched on the first AddImage; each id held has one reference and one subscription, which
 * GiveBack ends together.
 */
#include "core/components/ImageRefSet.h"

#include <algorithm>

#include "core/components/ComponentObject.h"
#include "core/components/SiteLookups.h"
#include "interfaces/HostServices.h"

ImageRefSet::ImageRefSet(ComponentObject& owner)
    : FacePart(static_cast<AggregatableObject*>(&owner)), component_(owner) {}

HRESULT ImageRefSet::EnsureServices() {
  if (site_.IsSet()) return S_OK;
  HRESULT hr = component_.GetSite(site_.Receive());
  if (FAILED(hr)) return hr;
  // Results are ignored here; AddImage and ImageChanged test the holders.
  CreateSiteObject(site_.Get(), IID_IHostServices, paint_.Receive());
  CreateSiteObject(site_.Get(), CLSID_DrawingService, drawing_.Receive());
  CreateSiteObject(site_.Get(), CLSID_DrawingService, refs_.Receive());
  return S_OK;
}

HRESULT ImageRefSet::AddImage(long imageId) {
  if (imageId == -1) return E_INVALIDARG;
  if (FAILED(EnsureServices())) return E_INVALIDARG;
  // A repeated id succeeds without a second reference.
  if (std::find(ids_.begin(), ids_.end(), imageId) != ids_.end()) return S_OK;
  // An invalid image, or a missing service, is silently not held.
  if (!drawing_.IsSet() || !refs_.IsSet() || refs_->IsValid(imageId) != S_OK) return S_OK;
  ids_.push_back(imageId);
  refs_->AddImageRef(imageId);
  drawing_->Subscribe(this, imageId);
  return S_OK;
}

HRESULT ImageRefSet::RemoveImage(long imageId) {
  if (imageId == -1) return E_INVALIDARG;
  const auto found = std::find(ids_.begin(), ids_.end(), imageId);
  if (found == ids_.end()) return S_OK;
  *found = -1;
  // The slot is blanked first, so a nested removal of the same id can't give it back twice.
  GiveBack(imageId);
  return S_OK;
}

void ImageRefSet::GiveBack(long imageId) {
  if (refs_.IsSet()) refs_->ReleaseImageRef(imageId);
  if (drawing_.IsSet()) drawing_->Unsubscribe(this, imageId);
}

void ImageRefSet::RemoveAll() {
  for (long id : ids_) {
    if (id != -1) GiveBack(id);
  }
  ids_.clear();
}

// Blanked slots don't count: {5, -1, 9} gives 2.
size_t ImageRefSet::HeldCount() const {
  return static_cast<size_t>(std::count_if(ids_.begin(), ids_.end(), [](long id) { return id != -1; }));
}

HRESULT ImageRefSet::ImageChanged(long) {
  if (component_.IsVisible() && paint_.IsSet()) paint_->Invalidate(component_.Identity(), 0);
  return S_OK;
}
