/*
 * Passes image lookups on to the one shared catalog unchanged.
 */
#include "paint/ImageService.h"

#include "paint/ImageCatalog.h"

HRESULT ImageService::Lookup(const char* name, long* imageId) {
  return ImageCatalog::Instance().Lookup(name, imageId);
}
