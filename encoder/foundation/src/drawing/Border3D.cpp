/*
 * Paints a bevel two pixels thick as eight one-pixel bands, two along each side, and leaves the
 * area inside untouched. GetInnerRect gives that inside area by moving each edge in by the same
 * two pixels.
 */
#include "kestrin/Border3D.h"

Border3D::Border3D(long left, long top, long right, long bottom, long style, COLORREF c1, COLORREF c2, COLORREF c3,
                   COLORREF c4)
    : BorderElement(RECT{left, top, right, bottom}, style), colours_{c1, c2, c3, c4} {}

void Border3D::Draw(IDrawingSurface* surface) const {
  if (!surface) return;
  const bool raised = Style() == kRaised;
  // A style other than kRaised takes the sunken order. The "light" pair goes to the top and left
  // edges and the "dark" pair to the bottom and right, whatever the actual colours are.
  const COLORREF outerLight = raised ? colours_[3] : colours_[1];
  const COLORREF innerLight = raised ? colours_[2] : colours_[0];
  const COLORREF innerDark = raised ? colours_[1] : colours_[2];
  const COLORREF outerDark = raised ? colours_[0] : colours_[3];
  const long l = Rect().left, t = Rect().top, r = Rect().right, b = Rect().bottom;
  // The bottom and right edges are painted last so that they own the corners
  // where the light and dark sides meet.
  const struct {
    RECT rect;
    COLORREF colour;
  } bands[] = {
      {{l, t, r - 1, t + 1}, outerLight},         {{l, t, l + 1, b - 1}, outerLight},
      {{l + 1, t + 1, r - 2, t + 2}, innerLight}, {{l + 1, t + 1, l + 2, b - 2}, innerLight},
      {{l + 1, b - 2, r - 1, b - 1}, innerDark},  {{r - 2, t + 1, r - 1, b - 2}, innerDark},
      {{l, b - 1, r, b}, outerDark},              {{r - 1, t, r, b - 1}, outerDark},
  };
  for (const auto& band : bands) surface->FillRectangle(&band.rect, band.colour);
}

RECT Border3D::GetInnerRect() const {
  return RECT{Rect().left + 2, Rect().top + 2, Rect().right - 2, Rect().bottom - 2};
}

// With these colours the outer top and left edges get 0x808080, the inner ones 0x000000, the inner
// bottom and right edges 0xC0C0C0 and the outer ones 0xFFFFFF.
void DrawSunkenBorder(IDrawingSurface* surface, const RECT& rect) {
  Border3D(rect.left, rect.top, rect.right, rect.bottom, BorderElement::kSunken, 0x000000, 0x808080, 0xC0C0C0,
           0xFFFFFF)
      .Draw(surface);
}
