#pragma once
// A bitmap loaded from the resources (by QVResourceId) or copied from a
// bitmap handle, read by pixel and drawn in parts.
#include "qvgui/QVDC.h"

class QVGUI_API CQVBitmapImage {
 public:
  CQVBitmapImage() = default;
  CQVBitmapImage(const CQVBitmapImage&) = delete;
  CQVBitmapImage& operator=(const CQVBitmapImage&) = delete;
  ~CQVBitmapImage();

  // FALSE leaves the image as it was.
  BOOL Load(UINT id);
  // Keeps a copy of `bitmap`, which stays the caller's.
  BOOL CreateFromBitmap(HBITMAP bitmap);
  BOOL IsLoaded() const { return bitmap_ != nullptr; }
  HBITMAP GetHandle() const { return bitmap_; }
  // 0 by 0 without a bitmap.
  SIZE GetSize() const;
  // Black outside the bitmap.
  CQVColor GetPixel(int x, int y) const;
  // Copies `part` of the bitmap (cut to the bitmap) to (`x`, `y`) of `dc`.
  void Draw(XQVDC& dc, int x, int y, const RECT& part) const;

 private:
  void Replace(HBITMAP bitmap);
  // The bitmap selected into a DC of its own, made on first use.
  HDC Source() const;

  HBITMAP bitmap_ = nullptr;
  mutable HDC source_ = nullptr;
  mutable HGDIOBJ sourcePrevious_ = nullptr;
};
