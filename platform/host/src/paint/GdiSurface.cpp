/*
 * Draws fills, frames, text, images and focus markers into a back buffer or a selected image.
 * Fills and text go through the memory DC, whose viewport origin and clip region apply by
 * themselves. Images and focus markers write the pixels directly, so they flush GDI first and have
 * DeviceArea work out origin and clip. SetBackBuffer or SelectImage must have supplied a target
 * before pixels can be drawn, and Place sets where a component's local coordinates start.
 */
#include "paint/GdiSurface.h"

#include <algorithm>

#include "core/text/TextFunctions.h"
#include "images/ImageStore.h"
#include "paint/TextFormat.h"

namespace {

constexpr COLORREF kNoColour = 0xFFFFFF;

// White, 0x00FFFFFF, is the largest value that passes; anything in the top byte is refused.
bool IsColour(COLORREF colour) { return colour <= kNoColour; }

// Source pixel `source` laid over `target` by its transparency; the result
// keeps the more solid of the two.
std::uint32_t Blend(std::uint32_t target, std::uint32_t source) {
  // The top byte stores transparency, so it is turned round first. Source 0x80FF0000 has opacity
  // 127; over opaque black its red becomes 255 * 127 / 255 = 127, giving 0x007F0000.
  const std::uint32_t opacity = 255 - (source >> 24);
  if (opacity == 255) return source;
  if (opacity == 0) return target;
  std::uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t s = (source >> shift) & 0xFF;
    const std::uint32_t t = (target >> shift) & 0xFF;
    result |= ((s * opacity + t * (255 - opacity)) / 255) << shift;
  }
  // Transparencies multiply: an opaque target stays opaque, and 0x80 over 0x80 gives 128 * 128 /
  // 255 = 64.
  const std::uint32_t clarity = ((target >> 24) * (source >> 24)) / 255;
  return result | (clarity << 24);
}

// The text with '&' doubled and one '&' before the mnemonic character.
std::wstring WithMnemonic(const std::wstring& text, long index) {
  // DrawTextW shows "&&" as one ampersand and underlines the character after a single one. "R&D"
  // with index 0 becomes "&R&&D".
  std::wstring marked;
  for (long i = 0; i < static_cast<long>(text.size()); ++i) {
    if (i == index) marked += L'&';
    if (text[i] == L'&') marked += L'&';
    marked += text[i];
  }
  return marked;
}

}  // namespace

GdiSurface::GdiSurface() {
  dc_ = CreateCompatibleDC(nullptr);
  if (dc_) {
    SetBkMode(dc_, TRANSPARENT);
    SelectObject(dc_, font_->Handle());
  }
}

GdiSurface::~GdiSurface() {
  if (!dc_) return;
  // GDI objects should not be deleted while selected into a DC, so the bitmap and font are swapped
  // out before the DC goes and the font member is destroyed.
  if (initialBitmap_) SelectObject(dc_, initialBitmap_);
  SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  DeleteDC(dc_);
}

void GdiSurface::SetBackBuffer(const Dib* buffer) {
  backBuffer_ = buffer;
  // The bitmap is selected at this moment, so a buffer that is remade has to be set again.
  SelectTarget();
}

void GdiSurface::SelectTarget() {
  const Dib* target = Target();
  HGDIOBJ previous = SelectObject(dc_, target ? static_cast<HGDIOBJ>(target->Bitmap()) : initialBitmap_);
  // The first selection hands back the bitmap the DC was created with, which is kept for the
  // destructor.
  if (!initialBitmap_) initialBitmap_ = previous;
}

void GdiSurface::Place(POINT origin, const RECT& clip) {
  origin_ = origin;
  clip_ = clip;
  clipped_ = true;
  SetViewportOrgEx(dc_, origin.x, origin.y, nullptr);
  // Clip regions are in device coordinates and ignore the viewport origin, so `clip` is given in
  // target pixels, not in local ones. SelectClipRgn copies the region, which may then be deleted.
  HRGN region = CreateRectRgnIndirect(&clip);
  SelectClipRgn(dc_, region);
  DeleteObject(region);
}

// With origin (10, 20), a local (0, 0, 50, 50) becomes (10, 20, 60, 70), and a clip ending at x =
// 40 cuts it to (10, 20, 40, 70). Cutting to the target's size is what keeps direct pixel writes
// inside its memory; with no overlap the result is empty and the callers' loops do nothing.
RECT GdiSurface::DeviceArea(const RECT& local) const {
  RECT device = local;
  OffsetRect(&device, origin_.x, origin_.y);
  const Dib* target = Target();
  const RECT bounds{0, 0, target ? target->Width() : 0, target ? target->Height() : 0};
  IntersectRect(&device, &device, &bounds);
  if (clipped_ && !selected_) IntersectRect(&device, &device, &clip_);
  return device;
}

HRESULT GdiSurface::SelectImage(long imageId) {
  if (imageId == -1) {
    selected_.reset();
  } else {
    auto pixels = ImageStore::Instance().Pixels(imageId);
    // An unknown id leaves the current selection as it was.
    if (!pixels) return E_INVALIDARG;
    selected_ = std::move(pixels);
  }
  SelectTarget();
  // Drawing into an image starts at its own origin, unclipped.
  const Dib* target = Target();
  if (selected_) {
    SetViewportOrgEx(dc_, 0, 0, nullptr);
    SelectClipRgn(dc_, nullptr);
    origin_ = {0, 0};
  } else if (clipped_ && target) {
    Place(origin_, clip_);
  }
  return S_OK;
}

HRESULT GdiSurface::DrawImage(long imageId, const RECT* source, const RECT* destination, long mode) {
  const auto image = ImageStore::Instance().Pixels(imageId);
  const Dib* target = Target();
  if (!image || !target) return E_INVALIDARG;
  const RECT whole{0, 0, image->Width(), image->Height()};
  RECT from = source ? *source : whole;
  // Parts of the source outside the image are cut off, but the destination is not reduced to
  // match: what remains is stretched over all of it.
  IntersectRect(&from, &from, &whole);
  const long fromWidth = from.right - from.left;
  const long fromHeight = from.bottom - from.top;
  if (fromWidth <= 0 || fromHeight <= 0) return S_OK;
  const RECT to = destination ? *destination : RECT{0, 0, fromWidth, fromHeight};
  const long toWidth = to.right - to.left;
  const long toHeight = to.bottom - to.top;
  if (toWidth <= 0 || toHeight <= 0) return S_OK;
  if (mode != kDrawImageCopy && mode != kDrawImageAlphaStretch && mode != kDrawImageTile) return E_INVALIDARG;

  // GDI may still hold batched drawing for this bitmap; it has to land before the pixels are
  // touched directly.
  GdiFlush();
  const RECT area = DeviceArea(to);
  for (long y = area.top; y < area.bottom; ++y) {
    const long localY = y - origin_.y - to.top;
    // Positions count from the uncut destination, so clipping does not shift the picture. With 10
    // source rows over 30, row 25 reads row 25 * 10 / 30 = 8 when stretched and 25 % 10 = 5 when
    // tiled.
    const long sourceY = from.top + (mode == kDrawImageTile ? localY % fromHeight : localY * fromHeight / toHeight);
    for (long x = area.left; x < area.right; ++x) {
      const long localX = x - origin_.x - to.left;
      const long sourceX =
          from.left + (mode == kDrawImageTile ? localX % fromWidth : localX * fromWidth / toWidth);
      const std::uint32_t pixel = image->At(sourceX, sourceY);
      std::uint32_t& into = target->At(x, y);
      // Copy and tile store the source pixel whole, transparency byte included; just the alpha
      // mode blends.
      into = mode == kDrawImageAlphaStretch ? Blend(into, pixel) : pixel;
    }
  }
  return S_OK;
}

HRESULT GdiSurface::DrawFrame(const RECT* rect, long width, COLORREF colour) {
  if (!rect || width <= 0 || !IsColour(colour)) return E_INVALIDARG;
  const RECT& r = *rect;
  // Top and bottom take the full width and the sides fit between them: for a height of 50 and
  // width 2, the sides run from 2 to 48. In a low rectangle they come out empty and are skipped.
  const RECT edges[] = {{r.left, r.top, r.right, r.top + width},
                        {r.left, r.bottom - width, r.right, r.bottom},
                        {r.left, r.top + width, r.left + width, r.bottom - width},
                        {r.right - width, r.top + width, r.right, r.bottom - width}};
  for (const RECT& edge : edges) {
    if (edge.right > edge.left && edge.bottom > edge.top) FillRectangle(&edge, colour);
  }
  return S_OK;
}

HRESULT GdiSurface::SetFont(const char* face, long style, long size) {
  // Null or empty keeps the face set earlier, so style and size can change alone.
  if (face && *face) face_ = face;
  style_ = style;
  size_ = size;
  auto font = std::make_unique<Font>(face_.c_str(), style_, size_);
  // The new font is selected before the assignment below destroys the old one, which must not be
  // in the DC by then.
  SelectObject(dc_, font->Handle());
  font_ = std::move(font);
  return S_OK;
}

HRESULT GdiSurface::SetTextBackgroundColour(COLORREF colour) {
  if (!IsColour(colour)) return E_INVALIDARG;
  textBackground_ = colour;
  return S_OK;
}

HRESULT GdiSurface::SetTextColour(COLORREF colour) {
  if (!IsColour(colour)) return E_INVALIDARG;
  textColour_ = colour;
  return S_OK;
}

HRESULT GdiSurface::FillRectangle(const RECT* rect, COLORREF colour) {
  if (!rect || !IsColour(colour)) return E_INVALIDARG;
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc_, rect, brush);
  DeleteObject(brush);
  return S_OK;
}

HRESULT GdiSurface::DrawString(const std::wstring& text, const RECT& rect, ULONG flags, bool prefixed) {
  const TextFormat format = MapTextFormat(flags);
  UINT drawFlags = format.drawTextFlags;
  if (prefixed) drawFlags &= ~DT_NOPREFIX;
  RECT box = rect;
  // DrawTextW centres or bottom-aligns single lines only, so wrapped text is measured and its box
  // moved down. Text 20 high in a box of 60 leaves 40 spare: the top moves by 20 for middle, 40
  // for bottom. Text too tall for the box stays at its top.
  if ((drawFlags & DT_WORDBREAK) && format.vertical != VerticalPlacement::kTop) {
    RECT measured = rect;
    DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &measured, drawFlags | DT_CALCRECT);
    const long spare = (rect.bottom - rect.top) - (measured.bottom - measured.top);
    if (spare > 0) box.top += format.vertical == VerticalPlacement::kMiddle ? spare / 2 : spare;
  }
  SetBkMode(dc_, format.opaque ? OPAQUE : TRANSPARENT);
  SetBkColor(dc_, textBackground_);
  if (format.disabled) {
    // Engraved: a light copy one pixel down and right under the grey text.
    RECT shadow = box;
    OffsetRect(&shadow, 1, 1);
    SetTextColor(dc_, GetSysColor(COLOR_3DHILIGHT));
    DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &shadow, drawFlags);
    // An opaque background on the second pass would paint over the light copy.
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, GetSysColor(COLOR_GRAYTEXT));
  } else {
    SetTextColor(dc_, format.ownColour ? textColour_ : GetSysColor(COLOR_BTNTEXT));
  }
  DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &box, drawFlags);
  SetBkMode(dc_, TRANSPARENT);
  return S_OK;
}

HRESULT GdiSurface::DrawTextInRect(ITextObject* text, const RECT* rect, ULONG flags) {
  if (!text || !rect) return E_INVALIDARG;
  return DrawString(TextChars(text), *rect, flags, false);
}

HRESULT GdiSurface::DrawTextMnemonic(ITextObject* text, const RECT* rect, ULONG flags, long mnemonicIndex) {
  if (!text || !rect) return E_INVALIDARG;
  const std::wstring chars = TextChars(text);
  // With no valid mnemonic the text is drawn unprefixed, so its ampersands appear as they are.
  if (mnemonicIndex < 0 || mnemonicIndex >= static_cast<long>(chars.size())) {
    return DrawString(chars, *rect, flags, false);
  }
  return DrawString(WithMnemonic(chars, mnemonicIndex), *rect, flags, true);
}

// The marker inverts every other pixel of its rings, as the system's focus
// rectangle does, so it shows on any background; the colour is not used.
HRESULT GdiSurface::DrawFocusMarker(const RECT* rect, long width, COLORREF) {
  if (!rect || width <= 0) return E_INVALIDARG;
  const Dib* target = Target();
  if (!target) return E_INVALIDARG;
  GdiFlush();
  const RECT area = DeviceArea(*rect);
  // Takes local coordinates. The pattern is anchored to the rectangle's corner, so drawing the
  // same marker again inverts the same pixels and removes it.
  const auto invert = [&](long x, long y) {
    const long deviceX = x + origin_.x;
    const long deviceY = y + origin_.y;
    if ((x - rect->left + y - rect->top) % 2 != 0) return;
    if (deviceX < area.left || deviceX >= area.right || deviceY < area.top || deviceY >= area.bottom) return;
    // The mask spares the top byte, so the pixel's transparency does not change.
    target->At(deviceX, deviceY) ^= 0x00FFFFFF;
  };
  RECT ring = *rect;
  for (long i = 0; i < width && ring.right > ring.left && ring.bottom > ring.top; ++i) {
    for (long x = ring.left; x < ring.right; ++x) {
      invert(x, ring.top);
      // In a ring one pixel high, top and bottom are the same row, and inverting it twice would
      // undo it. The columns have the same test.
      if (ring.bottom - 1 > ring.top) invert(x, ring.bottom - 1);
    }
    // The corner rows are done already, so the sides leave them out.
    for (long y = ring.top + 1; y < ring.bottom - 1; ++y) {
      invert(ring.left, y);
      if (ring.right - 1 > ring.left) invert(ring.right - 1, y);
    }
    InflateRect(&ring, -1, -1);
  }
  return S_OK;
}
