/*
 * Keeps one entry for each system colour index asked for, holding the colour as the screen's
 * format shows it. Entries are created on first request; later reads of the colour compare
 * GetSysColor with the last value and render again only when it has changed.
 */
#include "core/util/SysColorBrushCache.h"

#include <algorithm>

namespace {

// The colour one pixel of the screen's format shows for the colour.
COLORREF RenderColor(COLORREF color) {
  // Stays the answer if a GDI object cannot be made or the pixel cannot be read back.
  COLORREF rendered = color;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 1, 1);
  HBRUSH brush = CreateSolidBrush(color);
  if (memory && bitmap && brush) {
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HGDIOBJ oldBrush = SelectObject(memory, brush);
    PatBlt(memory, 0, 0, 1, 1, PATCOPY);
    // Both old objects go back before the read and the deletes: GetDIBits needs the bitmap out of
    // any DC, and a selected object cannot be deleted properly.
    SelectObject(memory, oldBrush);
    SelectObject(memory, oldBitmap);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 1;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    DWORD pixel = 0;  // 0x00RRGGBB in a 32-bit DIB
    if (GetDIBits(memory, bitmap, 0, 1, &pixel, &info, DIB_RGB_COLORS) == 1) {
      // The DIB has red in the high byte and COLORREF has it in the low one: pixel 0x00112233
      // becomes 0x00332211.
      rendered = RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
  }
  if (brush) DeleteObject(brush);
  if (bitmap) DeleteObject(bitmap);
  if (memory) DeleteDC(memory);
  if (screen) ReleaseDC(nullptr, screen);
  return rendered;
}

}  // namespace

COLORREF SysColorEntry::GetColor() {
  Refresh();
  return rendered_;
}

void SysColorEntry::Refresh() {
  const COLORREF value = GetSysColor(index_);
  if (value == lastValue_) return;
  lastValue_ = value;
  rendered_ = RenderColor(value);
}

SysColorEntry& SysColorBrushCache::GetEntry(int index) {
  static SysColorBrushCache cache;
  auto& entries = cache.entries_;
  // The list is sorted by index; lower_bound finds either the entry or the place where inserting
  // it keeps that order.
  auto at = std::lower_bound(entries.begin(), entries.end(), index,
                             [](const std::unique_ptr<SysColorEntry>& entry, int wanted) {
                               return entry->GetIndex() < wanted;
                             });
  if (at == entries.end() || (*at)->GetIndex() != index) {
    // Each entry is its own allocation, so references handed out earlier stay valid when an
    // insertion shifts the list.
    at = entries.insert(at, std::make_unique<SysColorEntry>(index));
    (*at)->GetColor();
  }
  return **at;
}
