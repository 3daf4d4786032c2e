/*
 * Holds one bitmap, loaded from a resource or copied from a caller's handle, and reads pixels from
 * it or draws parts of it. Both ways in make the new bitmap first and only then hand it to
 * Replace, so a failed load keeps the old picture. Reading and drawing share a memory DC that
 * Source makes on first use.
 */
#include "qvgui/QVBitmapImage.h"

#include <algorithm>

CQVBitmapImage::~CQVBitmapImage() { Replace(nullptr); }

BOOL CQVBitmapImage::Load(UINT id) {
  HINSTANCE module = QVResourceModule(id);
  HANDLE bitmap = module ? LoadImageA(module, MAKEINTRESOURCEA(id & 0xFFFF), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)
                         : nullptr;
  if (!bitmap) return FALSE;
  Replace(static_cast<HBITMAP>(bitmap));
  return TRUE;
}

BOOL CQVBitmapImage::CreateFromBitmap(HBITMAP bitmap) {
  HANDLE copy = bitmap ? CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION) : nullptr;
  if (!copy) return FALSE;
  Replace(static_cast<HBITMAP>(copy));
  return TRUE;
}

void CQVBitmapImage::Replace(HBITMAP bitmap) {
  // The bitmap has to leave the DC before DeleteObject, which fails on a selected one. Clearing
  // source_ makes the next Source call build a DC around the new bitmap.
  if (source_) {
    SelectObject(source_, sourcePrevious_);
    DeleteDC(source_);
    source_ = nullptr;
  }
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = bitmap;
}

HDC CQVBitmapImage::Source() const {
  if (!source_ && bitmap_) {
    source_ = CreateCompatibleDC(nullptr);
    if (source_) sourcePrevious_ = SelectObject(source_, bitmap_);
  }
  return source_;
}

SIZE CQVBitmapImage::GetSize() const {
  BITMAP info{};
  if (!bitmap_ || !GetObjectA(bitmap_, sizeof(info), &info)) return SIZE{};
  return SIZE{info.bmWidth, std::abs(info.bmHeight)};
}

CQVColor CQVBitmapImage::GetPixel(int x, int y) const {
  const SIZE size = GetSize();
  if (x < 0 || y < 0 || x >= size.cx || y >= size.cy || !Source()) return CQVColor();
  return CQVColor(::GetPixel(source_, x, y));
}

void CQVBitmapImage::Draw(XQVDC& dc, int x, int y, const RECT& part) const {
  const SIZE size = GetSize();
  // Cuts the part to the bitmap; the target then shifts by what was cut. A part with left -5 drawn
  // at x 10 reads from column 0 and lands at x 15.
  const RECT cut{std::max(part.left, 0L), std::max(part.top, 0L), std::min(part.right, size.cx),
                 std::min(part.bottom, size.cy)};
  if (cut.left >= cut.right || cut.top >= cut.bottom || !Source() || !dc.GetHandle()) return;
  BitBlt(dc.GetHandle(), x + (cut.left - part.left), y + (cut.top - part.top), cut.right - cut.left,
         cut.bottom - cut.top, source_, cut.left, cut.top, SRCCOPY);
}
