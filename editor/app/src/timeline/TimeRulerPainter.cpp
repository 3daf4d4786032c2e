/*
 * Paints a time ruler: a background band, short ticks, and at each fifth tick a longer one that
 * can carry a label. Paint turns the minimum pixel spacing into a time, TickStep rounds that up to
 * a step from its series, and DrawTicks walks the visible times in that step and asks Label for
 * the text. Pixel positions come from the bound transform, so the ruler follows its scale and
 * origin.
 */
#include "app/TimeRulerPainter.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "app/ViewNumbers.h"
#include "media/TimeText.h"

namespace {
constexpr int kTicksPerUnit = 5;
}  // namespace

void TimeRulerPainter::SetColors(const CQVColor& background, const CQVColor& foreground) {
  background_ = background;
  foreground_ = foreground;
  Changed();
}

void TimeRulerPainter::SetFont(const char* face, int width, int height, int weight, int angle, UINT flags) {
  // If the allocation fails, font_ is null and Paint keeps the font already in the device context.
  font_.reset(new (std::nothrow) CQVFont(face, width, height, weight, angle, flags));
  Changed();
}

double TimeRulerPainter::TickStep(double minimumTime) {
  if (!std::isfinite(minimumTime)) return 0.0;
  static constexpr double kFactors[] = {5, 2, 3, 2};
  double unit = 1000.0;
  if (minimumTime > 200.0) {
    // Units run 1000, 5000, 10000, 30000, 60000 and on through the same four factors; a step is a
    // fifth of one. A minimum of 1500 passes 200 and 1000 and stops at 2000, so the long ticks
    // fall on multiples of 10000.
    for (int i = 0; unit * 0.2 < minimumTime; ++i) unit *= kFactors[i % 4];
  }
  return unit * 0.2;
}

editor::CRefString TimeRulerPainter::Label(double time) {
  // Hours are printed even when 0, so every label has the same fields.
  return editor::FormatTime(static_cast<std::uint32_t>(TruncateToInt(time)), editor::kTimeHours, editor::kTimeSeconds,
                            editor::kTimeHours);
}

void TimeRulerPainter::Paint(CQVWindow*, XQVDC& dc, const RECT&, const RECT&) {
  if (!visible.GetValue()) return;
  const RECT band = rect.GetValue();
  CQVBrush background(background_);
  dc.FillRect(band, background);
  const double step = TickStep(transform.XLengthFromDevice(minimumSpacing_));
  if (step <= 0.0) return;

  const HFONT oldFont = font_ ? dc.SetFont(*font_) : nullptr;
  const CQVColor oldBack = dc.SetBackgroundColor(background_);
  const CQVColor oldText = dc.SetTextColor(foreground_);
  CQVPen pen(foreground_, 1, kQVPenSolid);
  const HPEN oldPen = dc.SetPen(pen);
  DrawTicks(dc, band, step);
  dc.SetPen(oldPen);
  dc.SetTextColor(oldText);
  dc.SetBackgroundColor(oldBack);
  if (oldFont) dc.SetFont(oldFont);
}

void TimeRulerPainter::DrawTicks(XQVDC& dc, const RECT& band, double step) {
  const int height = band.bottom - band.top;
  const int majorLength = RoundToInt(height * 0.3), minorLength = RoundToInt(height * 0.1);
  const double left = transform.XFromDevice(0.0), right = transform.XFromDevice(band.right - band.left);
  if (!std::isfinite(left) || !std::isfinite(right)) return;
  // The first tick after time 0 at or after the left edge; its number keeps
  // the major ticks where counting from 0 puts them.
  double tick = std::max(1.0, std::ceil(left / step));
  // A label that would reach into the one before it (or touch it, where the
  // two would read as one) is left out; its tick stays.
  const int gap = dc.GetTextExtent(" ").cx;
  bool labelled = false;
  int labelEnd = 0;
  // Each time is the product of tick and step, not a running sum, so rounding errors do not build
  // up along the ruler.
  for (double t = tick * step; t < right; tick += 1.0, t = tick * step) {
    const double offset = band.left + transform.XToDevice(t);
    const int x = TruncateToInt(offset);
    if (std::fmod(tick, kTicksPerUnit) != 0.0) {
      dc.MoveTo(x, band.bottom - minorLength);
      dc.LineTo(x, band.bottom - 1);
      continue;
    }
    dc.MoveTo(x, band.bottom - majorLength);
    dc.LineTo(x, band.bottom - 1);
    const editor::CRefString label = Label(t);
    const SIZE size = dc.GetTextExtent(label.c_str());
    const int labelLeft = TruncateToInt(offset - size.cx / 2);
    // labelEnd means nothing until a label has been drawn, hence the flag.
    if (labelled && labelLeft < labelEnd + gap) continue;
    dc.TextOut(labelLeft, band.bottom - majorLength - size.cy - 1, label.c_str());
    labelled = true;
    labelEnd = labelLeft + size.cx;
  }
}
