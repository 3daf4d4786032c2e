#pragma once
// Paints the time ruler across its band: a background, minor ticks and, every
// fifth tick, a major one labelled "h:mm:ss". The tick step is a fifth of a
// unit chosen from 1 s, 5 s, 10 s, 30 s, 1 min, 5 min ... so that ticks
// stand at least the minimum spacing (10 pixels) apart. Ticks are counted
// from time 0, but only those inside the band are visited.
//
// Inputs: the band (device pixels), the transform. Settings: background and
// foreground colours, the font.
#include <memory>

#include "app/ViewPainter.h"
#include "app/ViewValues.h"
#include "media/RefString.h"

class TimeRulerPainter : public ViewPainter {
 public:
  CRectReference rect{*this};

  void SetColors(const CQVColor& background, const CQVColor& foreground);
  // The library's font parameters; see CQVFont.
  void SetFont(const char* face, int width, int height, int weight, int angle, UINT flags);
  void Paint(CQVWindow* window, XQVDC& dc, const RECT& client, const RECT& clip) override;

  // The tick step for ticks at least `minimumTime` apart; 0 when that is not
  // a finite time.
  static double TickStep(double minimumTime);
  // A major tick's label: hours, minutes and seconds, "0:00:05" for 5 s.
  static editor::CRefString Label(double time);

 private:
  void DrawTicks(XQVDC& dc, const RECT& band, double step);

  CQVColor background_;
  CQVColor foreground_;
  std::unique_ptr<CQVFont> font_;
  double minimumSpacing_ = 10.0;
};
