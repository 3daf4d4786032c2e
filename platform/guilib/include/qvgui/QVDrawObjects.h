#pragma once
// Colours and the drawing objects a device context draws with. Pens, brushes
// and fonts own their GDI objects and delete them with themselves, except the
// system's stock objects, which are never deleted.
#include "qvgui/QVGui.h"

class QVGUI_API CQVColor {
 public:
  CQVColor() = default;
  CQVColor(BYTE red, BYTE green, BYTE blue) : color_(RGB(red, green, blue)) {}
  explicit CQVColor(COLORREF color) : color_(color & 0xFFFFFF) {}
  COLORREF GetColorRef() const { return color_; }
  BYTE Red() const { return GetRValue(color_); }
  BYTE Green() const { return GetGValue(color_); }
  BYTE Blue() const { return GetBValue(color_); }
  bool operator==(const CQVColor& other) const { return color_ == other.color_; }

 private:
  COLORREF color_ = RGB(0, 0, 0);
};

// The library's pen styles.
enum QVPenStyle : int {
  kQVPenSolid = 1,
  // Every other pixel set, whatever the width (a cosmetic one-pixel pen).
  kQVPenAlternate = 4,
};

class QVGUI_API CQVPen {
 public:
  // A style the library does not know draws solid.
  CQVPen(const CQVColor& color, int width, int style = kQVPenSolid);
  CQVPen(const CQVPen&) = delete;
  CQVPen& operator=(const CQVPen&) = delete;
  ~CQVPen();
  HPEN GetHandle() const { return pen_; }

 private:
  HPEN pen_;
};

class QVGUI_API CQVBrush {
 public:
  enum Stock { kHollow, kBlack };
  explicit CQVBrush(const CQVColor& color);
  explicit CQVBrush(Stock stock);
  CQVBrush(const CQVBrush&) = delete;
  CQVBrush& operator=(const CQVBrush&) = delete;
  ~CQVBrush();
  HBRUSH GetHandle() const { return brush_; }

 private:
  HBRUSH brush_;
  bool owned_;
};

class QVGUI_API CQVFont {
 public:
  enum Flags : UINT { kItalic = 1 };
  // Character cell `width` by `height` pixels (0 lets the face choose); a
  // width asks for characters that all have it, so a face the system lacks
  // is replaced by a fixed-pitch one. `weight` 0 to 1000 (0 the face's
  // normal weight), text turned by `angle` tenths of a degree.
  CQVFont(const char* face, int width, int height, int weight, int angle, UINT flags);
  CQVFont(const CQVFont&) = delete;
  CQVFont& operator=(const CQVFont&) = delete;
  ~CQVFont();
  HFONT GetHandle() const { return font_; }

 private:
  HFONT font_;
};
