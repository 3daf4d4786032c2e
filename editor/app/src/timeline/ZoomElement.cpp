/*
 * Steps the zoom by half as much again or back by two thirds, within 1 and the maximum, and keeps
 * the origin inside the axis.
 */
#include "app/ZoomElement.h"

void CZoomElement::Run(Command command) {
  if (!HasAxis()) return;
  const double maximum = MaximumZoom();
  double next = zoom.GetValue() * (command == kZoomIn ? 1.5 : 0.6666666666666666);
  if (next < 1.0) next = 1.0;
  if (next > maximum) next = maximum;
  zoom.SetValue(next);
  const double axis = total.GetValue();
  // With an axis of 1200 and a zoom of 4, 300 is visible, so the origin may be 900 at most.
  const double lastOrigin = axis - axis / next;
  if (origin.GetValue() > lastOrigin) origin.SetValue(lastOrigin);
}

bool CZoomElement::IsEnabled(Command command) const {
  if (!HasAxis()) return false;
  return command == kZoomIn ? MaximumZoom() > zoom.GetValue() : zoom.GetValue() > 1.0;
}
