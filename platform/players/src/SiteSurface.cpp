/*
 * Receives a 32-bit frame and keeps its own copy as the background picture, then marks the window
 * for repainting. The caller's pixels are not needed once Blit returns.
 */
#include "players/SiteSurface.h"

#include <cstring>

namespace players {

HRESULT SiteSurface::Blit(const VideoSurfaceHeader* header, const BYTE* pixels, const RECT* source,
                          const RECT* destination) {
  if (!header || !pixels || !source || !destination) return E_INVALIDARG;
  // These checks bound the copy below: positive dimensions keep the division valid, and the image
  // must hold at least width * 4 bytes for each row.
  if (header->size != sizeof(VideoSurfaceHeader) || header->compression != kSurfaceArgb ||
      header->bitsPerPixel != 32 || header->width <= 0 || header->height <= 0 ||
      header->imageSize < static_cast<DWORD>(header->width) * 4 * header->height) {
    return E_INVALIDARG;
  }
  // Source rows may be padded, while the copy is packed: 5120 bytes for 2 rows give a stride of
  // 2560, of which a width of 600 uses 2400.
  const DWORD stride = header->imageSize / header->height;
  background_.width = header->width;
  background_.height = header->height;
  background_.pixels.resize(static_cast<size_t>(header->width) * header->height);
  for (long row = 0; row < header->height; ++row) {
    std::memcpy(&background_.pixels[static_cast<size_t>(row) * header->width], pixels + row * stride,
                static_cast<size_t>(header->width) * 4);
  }
  // A source larger than the picture (a 1 by 1 fill for a whole site) is the
  // picture stretched.
  background_.source = {0, 0, header->width, header->height};
  background_.destination = *destination;
  if (window_) InvalidateRect(window_, nullptr, FALSE);
  return S_OK;
}

}  // namespace players
