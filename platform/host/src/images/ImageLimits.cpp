/*
 * Decides whether an image size is acceptable and words the refusal. CheckImageSize reports only
 * sizes that are positive but too large.
 */
#include "images/ImageLimits.h"

#include "product/HostReports.h"

// The side limits are tested first, which keeps the product small. 16384 x 2048 is exactly the
// pixel limit and passes; 16384 x 2049 fails.
bool ImageSizeAllowed(long long width, long long height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

std::string OversizeText(long long width, long long height) {
  return std::to_string(width) + " x " + std::to_string(height) + " pixels; images are at most " +
         std::to_string(kMaxImageSide) + " pixels on a side and " + std::to_string(kMaxImagePixels) +
         " pixels in all";
}

bool CheckImageSize(const std::string& what, long long width, long long height) {
  if (ImageSizeAllowed(width, height)) return true;
  if (width > 0 && height > 0) ReportHostError("Image too large - " + what, OversizeText(width, height));
  return false;
}
