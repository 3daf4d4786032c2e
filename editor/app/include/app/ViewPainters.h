#pragma once
// The view's simple painters: a rectangle and a vertical line, both in
// device pixels.
#include "app/ViewPainter.h"
#include "app/ViewValues.h"

// Inputs: the rectangle; hollow (outline only). Settings: pen colour and
// width, brush colour. Only a non-empty rectangle that meets the clip area
// is drawn, and a huge one is cut to just outside it first.
class RectPainter : public ViewPainter {
 public:
  CRectReference rect{*this};
  CBooleanReference hollow{*this};

  void SetPen(const CQVColor& color, int width);
  void SetBrushColor(const CQVColor& color);
  void Paint(CQVWindow* window, XQVDC& dc, const RECT& client, const RECT& clip) override;
  // Whether `rect` shows on a clip area of size `clip`; if so it is cut to
  // just outside that area, its outline of `penWidth` still outside.
  static bool Place(RECT& rect, SIZE clip, int penWidth);

 private:
  CQVColor penColor_;
  int penWidth_ = 1;
  CQVColor brushColor_;
};

// Input: x. Settings: colour (red unless set), pen width (1), the alternate
// pen style, top and bottom. A line whose x is not finite is not drawn.
class LinePainter : public ViewPainter {
 public:
  CDoubleReference x{*this};

  void SetPen(const CQVColor& color, int width, bool alternate);
  void SetEnds(double top, double bottom);
  void Paint(CQVWindow* window, XQVDC& dc, const RECT& client, const RECT& clip) override;

 private:
  CQVColor color_{255, 0, 0};
  int width_ = 1;
  bool alternate_ = false;
  double top_ = 0.0;
  double bottom_ = 0.0;
};
