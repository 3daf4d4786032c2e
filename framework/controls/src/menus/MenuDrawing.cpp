/*
 * Measures and paints menu entries with GDI: the background, the label with its shortcut, and the
 * check mark, radio dot or image in front of them. FillMenuEntry has to run before the other
 * painters, because it covers the whole rectangle. Changes to the target DC's objects and colours
 * happen under a SavedDC, so the caller gets the DC back as it was. A grayed entry that is not
 * selected has its text and marks painted twice, in white one pixel down and right and then in
 * gray, which makes them look embossed.
 */
#include "controls/menus/MenuDrawing.h"

#include <algorithm>
#include <vector>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The system's check mark bitmap.
constexpr UINT kCheckBitmap = 32760;

// Restores the DC's colours, modes and objects when it goes.
class SavedDC {
 public:
  explicit SavedDC(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  // Restoring also takes out the objects selected since the save, so their owners can delete them
  // afterwards.
  ~SavedDC() { RestoreDC(dc_, saved_); }
  SavedDC(const SavedDC&) = delete;
  SavedDC& operator=(const SavedDC&) = delete;

 private:
  HDC dc_;
  int saved_;
};

// Owns one GDI object and deletes it at the end of the scope. The object must no longer be
// selected into a DC by then.
template <class Object>
class GdiObject {
 public:
  explicit GdiObject(Object object) : object_(object) {}
  ~GdiObject() {
    if (object_) DeleteObject(object_);
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  Object Get() const { return object_; }

 private:
  Object object_;
};

COLORREF MarkColour(bool selected) { return selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : kBlack; }

void DrawOneText(HDC dc, const RECT& rect, const std::string& label, const std::string& shortcut) {
  // DT_NOPREFIX is left out, so an '&' in the text underlines the character after it instead of
  // being drawn.
  constexpr UINT kFlags = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;
  RECT box = rect;
  DrawTextA(dc, shortcut.c_str(), static_cast<int>(shortcut.size()), &box, kFlags | DT_RIGHT);
  box = rect;
  DrawTextA(dc, label.c_str(), static_cast<int>(label.size()), &box, kFlags | DT_LEFT);
}

// Every black pixel of the bitmap set to the colour at the point.
void CopyBlackPixels(HDC dc, HDC bitmapDC, SIZE size, POINT at, COLORREF colour) {
  for (int y = 0; y < size.cy; ++y) {
    for (int x = 0; x < size.cx; ++x) {
      // Pixels of other colours are skipped, so the entry's background shows through around the
      // mark.
      if (GetPixel(bitmapDC, x, y) == kBlack) SetPixel(dc, at.x + x, at.y + y, colour);
    }
  }
}

void DrawDot(HDC dc, RECT dot, COLORREF colour, bool ellipse) {
  GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
  GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, colour));
  SelectObject(dc, brush.Get());
  SelectObject(dc, pen.Get());
  if (ellipse) {
    Ellipse(dc, dot.left, dot.top, dot.right, dot.bottom);
  } else {
    RoundRect(dc, dot.left, dot.top, dot.right, dot.bottom, 4, 4);
  }
  // The stock objects push out the brush and pen made above, which are deleted when this function
  // returns and must not be selected then.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  SelectObject(dc, GetStockObject(NULL_PEN));
}

}  // namespace

// Gives a null font when the metrics cannot be read; the measuring and drawing functions then keep
// the font already in the DC.
GdiFont GdiFont::MenuFont() {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return GdiFont(nullptr);
  return GdiFont(CreateFontIndirectA(&metrics.lfMenuFont));
}

GdiFont::~GdiFont() {
  if (font_) DeleteObject(font_);
}

SIZE MeasureMenuText(HWND window, HFONT font, const std::string& text) {
  SIZE extent{};
  HDC dc = GetDC(window);
  if (!dc) return extent;
  {
    // The inner block makes the restore run before ReleaseDC gives the DC back.
    SavedDC saved(dc);
    if (font) SelectObject(dc, font);
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  }
  ReleaseDC(window, dc);
  return extent;
}

void FillMenuEntry(HDC dc, const RECT& entry, bool selected) {
  FillRect(dc, &entry, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
}

void DrawMenuTexts(HDC dc, HFONT font, const RECT& textRect, const std::string& label, const std::string& shortcut,
                   bool selected, bool grayed) {
  SavedDC saved(dc);
  if (font) SelectObject(dc, font);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  SetTextColor(dc, GetSysColor(grayed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  // On a highlighted entry gray text is drawn once, without the white copy.
  if (!grayed || selected) {
    DrawOneText(dc, textRect, label, shortcut);
    return;
  }
  RECT embossed = textRect;
  OffsetRect(&embossed, 1, 1);
  SetTextColor(dc, kWhite);
  DrawOneText(dc, embossed, label, shortcut);
  // The white copy was drawn with an opaque background. The gray text on top needs a transparent
  // one, or its background would paint over the white.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawOneText(dc, textRect, label, shortcut);
}

void DrawMenuCheckMark(HDC dc, const RECT& entry, bool selected, bool grayed) {
  GdiObject<HBITMAP> bitmap(LoadBitmapA(nullptr, MAKEINTRESOURCEA(kCheckBitmap)));
  BITMAP info{};
  if (!bitmap.Get() || !GetObjectA(bitmap.Get(), sizeof info, &info)) return;
  HDC bitmapDC = CreateCompatibleDC(dc);
  if (!bitmapDC) return;
  HGDIOBJ old = SelectObject(bitmapDC, bitmap.Get());
  const SIZE size{info.bmWidth, info.bmHeight};
  // The mark is centred vertically by the system's check mark height: with an entry from 40 to 60
  // and a height of 15 it starts at 40 + (20 - 15) / 2 = 42.
  const POINT at{entry.left + GetSystemMetrics(SM_CXMENUCHECK) / 5,
                 entry.top + (entry.bottom - entry.top - GetSystemMetrics(SM_CYMENUCHECK)) / 2};
  if (grayed) {
    if (!selected) CopyBlackPixels(dc, bitmapDC, size, {at.x + 1, at.y + 1}, kWhite);
    CopyBlackPixels(dc, bitmapDC, size, at, GetSysColor(COLOR_GRAYTEXT));
  } else {
    CopyBlackPixels(dc, bitmapDC, size, at, MarkColour(selected));
  }
  // The bitmap has to leave the memory DC before its owner deletes it at the end of the function.
  SelectObject(bitmapDC, old);
  DeleteDC(bitmapDC);
}

void DrawMenuRadioDot(HDC dc, const RECT& entry, bool selected, bool grayed) {
  SavedDC saved(dc);
  // The dot is half the size of the check mark. With metrics of 15 by 15 it is 7 by 7 and starts
  // 15 / 10 + 4 = 5 pixels from the entry's left edge.
  const int width = GetSystemMetrics(SM_CXMENUCHECK) / 2;
  const int height = GetSystemMetrics(SM_CYMENUCHECK) / 2;
  RECT dot;
  dot.left = entry.left + GetSystemMetrics(SM_CXMENUCHECK) / 10 + 4;
  dot.top = entry.top + (entry.bottom - entry.top - height) / 2;
  dot.right = dot.left + width;
  dot.bottom = dot.top + height;
  // A height of 7 or less gets a rounded rectangle, 8 or more a true ellipse.
  const bool ellipse = height > 7;
  if (grayed) {
    if (!selected) {
      RECT shadow = dot;
      OffsetRect(&shadow, 1, 1);
      DrawDot(dc, shadow, kWhite, ellipse);
    }
    DrawDot(dc, dot, GetSysColor(COLOR_GRAYTEXT), ellipse);
  } else {
    DrawDot(dc, dot, MarkColour(selected), ellipse);
  }
}

SIZE MenuImageSize(IDrawingService* drawing, long imageId) {
  RECT rect{};
  // An image id of -1 means no image. That, a missing service and a failed lookup all give a zero
  // size, which callers can add without a check.
  if (!drawing || imageId == -1 || FAILED(drawing->GetImageRect(imageId, &rect))) return {};
  return {rect.right - rect.left, rect.bottom - rect.top};
}

HRESULT DrawMenuImage(HDC dc, IDrawingService* drawing, IDrawingSurface* surface, long imageId, const RECT& entry,
                      COLORREF background) {
  if (!drawing || !surface || imageId == -1) return E_FAIL;
  const SIZE size = MenuImageSize(drawing, imageId);
  if (size.cx <= 0 || size.cy <= 0) return E_FAIL;
  long composed = -1;
  // The image is composed over the entry's background colour off screen, because SetDIBitsToDevice
  // copies pixels without blending their alpha.
  HRESULT hr = drawing->CreateImage(size.cx, size.cy, 32, &composed, background);
  if (FAILED(hr)) return hr;
  const RECT whole{0, 0, size.cx, size.cy};
  hr = surface->SelectImage(composed);
  if (SUCCEEDED(hr)) {
    hr = surface->DrawImage(imageId, &whole, &whole, kDrawImageAlphaStretch);
    // The composed image is deselected from the surface before its pixels are locked and before it
    // is freed, also when the drawing failed.
    surface->SelectImage(-1);
  }
  ImagePixels pixels{};
  if (SUCCEEDED(hr)) hr = drawing->LockPixels(composed, &pixels);
  if (SUCCEEDED(hr)) {
    const int column = GetSystemMetrics(SM_CXMENUCHECK);
    // An image narrower than the check mark column is centred in it: 16 pixels in a column of 20
    // start 2 pixels in. A wider one starts at the entry's left edge.
    const int left = size.cx < column ? entry.left + (column - size.cx) / 2 : entry.left;
    const int top = entry.top + (entry.bottom - entry.top - size.cy) / 2;
    BITMAPINFO info{};
    // The negative height tells GDI that the first row in memory is the top one; a positive height
    // would turn the image upside down.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), pixels.width, -pixels.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    if (!SetDIBitsToDevice(dc, left, top, pixels.width, pixels.height, 0, 0, 0, pixels.height, pixels.pixels, &info,
                           DIB_RGB_COLORS)) {
      hr = E_FAIL;
    }
    drawing->LockPixels(composed, nullptr);
  }
  // Reached on success and failure alike once the image exists, so no path leaks it.
  drawing->FreeImage(composed);
  return hr;
}
