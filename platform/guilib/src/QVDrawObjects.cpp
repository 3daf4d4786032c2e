/*
 * Creates GDI pens, brushes and fonts in constructors and deletes them in destructors, so each
 * must outlive its selection into a DC.
 */
#include "qvgui/QVDrawObjects.h"

CQVPen::CQVPen(const CQVColor& color, int width, int style) {
  if (style == kQVPenAlternate) {
    LOGBRUSH brush{BS_SOLID, color.GetColorRef(), 0};
    // PS_ALTERNATE sets every other pixel and exists only for cosmetic pens, whose width must be
    // 1; `width` is therefore ignored.
    pen_ = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &brush, 0, nullptr);
  } else {
    pen_ = CreatePen(PS_SOLID, width, color.GetColorRef());
  }
}

CQVPen::~CQVPen() {
  if (pen_) DeleteObject(pen_);
}

CQVBrush::CQVBrush(const CQVColor& color) : brush_(CreateSolidBrush(color.GetColorRef())), owned_(true) {}

// Stock objects belong to the system, so owned_ keeps the destructor from deleting them.
CQVBrush::CQVBrush(Stock stock)
    : brush_(static_cast<HBRUSH>(GetStockObject(stock == kBlack ? BLACK_BRUSH : HOLLOW_BRUSH))), owned_(false) {}

CQVBrush::~CQVBrush() {
  if (owned_ && brush_) DeleteObject(brush_);
}

// A nonzero width asks for a fixed-pitch face; 0 lets GDI choose the width to suit the height.
CQVFont::CQVFont(const char* face, int width, int height, int weight, int angle, UINT flags)
    : font_(CreateFontA(height, width, angle, angle, weight, (flags & kItalic) != 0, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        width ? FIXED_PITCH | FF_MODERN : DEFAULT_PITCH | FF_DONTCARE,
                        face ? face : "")) {}

CQVFont::~CQVFont() {
  if (font_) DeleteObject(font_);
}
