#pragma once
// The images a component uses: each id is referenced in the host's image
// reference service while held, and the component is told (through its
// IImageClient face, this object) when one of them changes.
#include <vector>

#include "core/com/FacePart.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/DrawingServiceFaces.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/PaintService.h"
#include "interfaces/VisualComponentFaces.h"

class ComponentObject;

class ImageRefSet final : public FacePart<IImageClient> {
 public:
  // The owner answers IUnknown for this face and is repainted on changes.
  explicit ImageRefSet(ComponentObject& owner);
  ~ImageRefSet() { RemoveAll(); }

  // Holds the image; nothing when it is held already or not a valid image.
  // E_INVALIDARG for -1 or when the owner has no site.
  HRESULT AddImage(long imageId);
  HRESULT RemoveImage(long imageId);
  // Gives back every held image.
  void RemoveAll();
  size_t HeldCount() const;

  HRESULT STDMETHODCALLTYPE GetClientState() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ImageLoaded(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ImageFreed(long) override { return S_OK; }
  // Repaints the owner when it is visible.
  HRESULT STDMETHODCALLTYPE ImageChanged(long imageId) override;

 private:
  // Fetches the services from the owner's site on first use.
  HRESULT EnsureServices();
  void GiveBack(long imageId);

  ComponentObject& component_;
  InterfacePtr<IKSOObjectFactory> site_;
  InterfacePtr<IPaintService> paint_;
  InterfacePtr<IDrawingService> drawing_;
  InterfacePtr<IImageRefService> refs_;
  std::vector<long> ids_;  // -1 marks a given-back entry
};
