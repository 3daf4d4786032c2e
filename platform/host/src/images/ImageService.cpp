/*
 * Forwards image name lookups to the process-wide catalogue, which does the argument checks.
 */
#include "images/ImageService.h"

#include "images/ImageCatalog.h"

HRESULT ImageService::Lookup(const char* name, long* imageId) {
  return ImageCatalog::Instance().Lookup(name, imageId);
}
