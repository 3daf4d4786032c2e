#pragma once
// The image service {6F57A00E}: image ids of the catalogue's names.
#include "ComSupport.h"
#include "interfaces/ImageServiceFace.h"

class ImageService final : public MultiInterfaceObject<IImageService> {
 public:
  HRESULT STDMETHODCALLTYPE Lookup(const char* name, long* imageId) override;
};
