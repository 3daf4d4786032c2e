/*
 * Paints what the site shows and the border around it. PaintSite builds a temporary 32-bit image
 * from the fill colour and, outside playing mode, the background picture, then blits it to the
 * given surface. Draw handles the component's own border and asks the site to redraw.
 */
#include "eqcomponents/VideoWindow.h"

#include <algorithm>

#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "interfaces/DrawingSurface.h"
#include "kestrin/Border3D.h"

// --- Painting ---

void VideoWindow::PaintSite(IUnknown* surface) {
  auto video = FaceOf<IVideoSurface>(surface);
  if (!site_.IsSet() || !drawing_.IsSet()) return;
  SIZE siteSize{};
  site_->GetSize(&siteSize);
  // COLORREF keeps red in the low byte, while the image wants ARGB with full alpha: RGB(255, 128,
  // 0) is 0x000080FF and becomes 0xFFFF8000. With the colour off, the fill is 0, which is fully
  // transparent.
  const COLORREF fill = bgColorOn_ ? 0xFF000000u | (GetRValue(bgColor_) << 16) | (GetGValue(bgColor_) << 8) |
                                         GetBValue(bgColor_)
                                   : 0;
  long image = -1;
  if (!playingMode_ && !background_.empty()) image = LookupImage(background_.c_str());
  // Only a picture needs an image of the site's size; a plain fill is made as a single pixel.
  const SIZE surfaceSize = image >= 0 ? siteSize : SIZE{1, 1};
  long surfaceId = -1;
  if (FAILED(drawing_->CreateImage(surfaceSize.cx, surfaceSize.cy, 32, &surfaceId, fill))) return;
  if (image >= 0) {
    RECT bounds{};
    drawing_->GetImageRect(image, &bounds);
    InterfacePtr<IDrawingSurface> renderer;
    if (SUCCEEDED(CreateSiteObject(site(), CLSID_OffscreenSurface, renderer.Receive())) && renderer.IsSet() &&
        SUCCEEDED(renderer->SelectImage(surfaceId))) {
      // Each side is limited on its own and then centred: a 400x200 picture in a 320x240 site gets
      // 320x200 at top 20.
      const long width = std::min(siteSize.cx, bounds.right - bounds.left);
      const long height = std::min(siteSize.cy, bounds.bottom - bounds.top);
      const long left = (siteSize.cx - width) / 2;
      const long top = (siteSize.cy - height) / 2;
      if (left > 0 || top > 0) {
        const RECT all{0, 0, siteSize.cx, siteSize.cy};
        renderer->FillRectangle(&all, bgColor_);
      }
      const RECT destination{left, top, left + width, top + height};
      renderer->DrawImage(image, &bounds, &destination, kDrawImageCopy);
    }
  }
  ImagePixels pixels{};
  if (SUCCEEDED(drawing_->LockPixels(surfaceId, &pixels))) {
    VideoSurfaceHeader header{};
    header.size = sizeof header;
    header.width = pixels.width;
    header.height = pixels.height;
    header.planes = 1;
    header.bitsPerPixel = static_cast<WORD>(pixels.bitsPerPixel);
    header.compression = kSurfaceArgb;
    header.imageSize = static_cast<DWORD>(pixels.stride) * pixels.height;
    const RECT source{0, 0, siteSize.cx, siteSize.cy};
    if (video.IsSet()) video->Blit(&header, pixels.pixels, &source, &source);
    // This call pairs with the lock above and must come before the image is freed.
    drawing_->LockPixels(surfaceId, nullptr);
  }
  drawing_->FreeImage(surfaceId);
}

void VideoWindow::PaintBorder(IDrawingSurface* surface) {
  const RECT frame{videoPos_.x - 2, videoPos_.y - 2, videoPos_.x + displaySize_.cx + 2,
                   videoPos_.y + displaySize_.cy + 2};
  DrawSunkenBorder(surface, frame);
}

HRESULT VideoWindow::Draw(IDrawingSurface* surface, const RECT*) {
  // The frame is drawn two pixels outside the video, so it fits only a border of exactly 2.
  if (site_.IsSet() && borderSize_ == 2 && surface) PaintBorder(surface);
  if (listener_.IsSet()) listener_->Target()->Redraw();
  return S_OK;
}
