#pragma once
// A two-pixel 3D edge drawn from four colours as eight one-pixel bands. The
// level meters draw it around their images and the video window around the
// video, both sunken with black, 0x808080, 0xC0C0C0 and white.
#include <windows.h>

#include "interfaces/DrawingSurface.h"

// An edge drawn inside a rectangle (right and bottom exclusive).
class BorderElement {
 public:
  enum Style : long { kSunken = 0, kRaised = 1 };

  BorderElement(const RECT& rect, long style) : rect_(rect), style_(style) {}
  virtual ~BorderElement() = default;

  // Nothing for a null surface.
  virtual void Draw(IDrawingSurface* surface) const = 0;
  // What the edge leaves free inside the rectangle.
  virtual RECT GetInnerRect() const = 0;

  const RECT& Rect() const { return rect_; }
  long Style() const { return style_; }

 private:
  RECT rect_;
  long style_;
};

class Border3D final : public BorderElement {
 public:
  // The colours as 0x00BBGGRR. Sunken paints the outer top and left edges in
  // c2, the inner ones in c1, the inner bottom and right in c3 and the outer
  // ones in c4; raised takes them the other way round.
  Border3D(long left, long top, long right, long bottom, long style, COLORREF c1, COLORREF c2, COLORREF c3,
           COLORREF c4);

  void Draw(IDrawingSurface* surface) const override;
  RECT GetInnerRect() const override;

 private:
  COLORREF colours_[4];
};

// The sunken edge of the meters and the video window over `rect`.
void DrawSunkenBorder(IDrawingSurface* surface, const RECT& rect);
