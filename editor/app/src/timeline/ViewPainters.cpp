/*
 * Draws a rectangle and a vertical line with GDI, from geometry held in value nodes and from
 * colors and widths set by plain setters. The setters end with Changed, while Paint reads the
 * nodes afresh each time and gives up early when there is nothing to show.
 */
#include "app/ViewPainters.h"

#include <algorithm>
#include <cmath>

#include "app/ViewNumbers.h"

void RectPainter::SetPen(const CQVColor& color, int width) {
  penColor_ = color;
  penWidth_ = width;
  Changed();
}

void RectPainter::SetBrushColor(const CQVColor& color) {
  brushColor_ = color;
  Changed();
}

// Returns false for an empty rectangle or one outside the view, and otherwise trims r in place.
// The margin keeps trimmed edges out of sight: with a view 100 wide and a pen of 2, a span from
// -5000 to 9000 becomes -3 to 103.
bool RectPainter::Place(RECT& r, SIZE clip, int penWidth) {
  if (r.left >= r.right || r.top >= r.bottom) return false;
  if (r.right < 0 || r.bottom < 0 || r.left >= clip.cx || r.top >= clip.cy) return false;
  // GDI coordinates stay near the visible area, however long the clip.
  r.left = std::max<LONG>(r.left, -1 - penWidth);
  r.top = std::max<LONG>(r.top, -1 - penWidth);
  r.right = std::min<LONG>(r.right, clip.cx + penWidth + 1);
  r.bottom = std::min<LONG>(r.bottom, clip.cy + penWidth + 1);
  return true;
}

void RectPainter::Paint(CQVWindow*, XQVDC& dc, const RECT&, const RECT& clip) {
  if (!visible.GetValue()) return;
  RECT r = rect.GetValue();
  if (!Place(r, SIZE{clip.right - clip.left, clip.bottom - clip.top}, penWidth_)) return;

  CQVPen pen(penColor_, penWidth_, kQVPenSolid);
  CQVBrush solid(brushColor_), hollowBrush(CQVBrush::kHollow);
  const HPEN oldPen = dc.SetPen(pen);
  const HBRUSH oldBrush = dc.SetBrush(hollow.GetValue() ? hollowBrush : solid);
  dc.Rectangle(r);
  // The old objects go back before the pen and brushes leave scope, since GDI cannot properly
  // delete an object still selected.
  dc.SetBrush(oldBrush);
  dc.SetPen(oldPen);
}

void LinePainter::SetPen(const CQVColor& color, int width, bool alternate) {
  color_ = color;
  width_ = width;
  alternate_ = alternate;
  Changed();
}

void LinePainter::SetEnds(double top, double bottom) {
  top_ = top;
  bottom_ = bottom;
  Changed();
}

void LinePainter::Paint(CQVWindow*, XQVDC& dc, const RECT&, const RECT&) {
  if (!visible.GetValue()) return;
  const double at = x.GetValue();
  // NaN or infinity has no pixel position, so no line is drawn.
  if (!std::isfinite(at)) return;
  CQVPen pen(color_, width_, alternate_ ? kQVPenAlternate : kQVPenSolid);
  const HPEN oldPen = dc.SetPen(pen);
  const int oldMode = dc.SetBackgroundMode(kQVTransparent);
  const int lineX = RoundToInt(at);
  dc.MoveTo(lineX, RoundToInt(top_));
  dc.LineTo(lineX, RoundToInt(bottom_));
  dc.SetBackgroundMode(oldMode);
  dc.SetPen(oldPen);
}
