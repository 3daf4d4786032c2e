/*
 * Hands out two shared pens whose system colours are read once, at first use.
 */
#include "qvgui/QVDrawHelper.h"

const CQVPen& CQVDrawHelper::Get3dShadowPen() {
  static const CQVPen pen(CQVColor(GetSysColor(COLOR_3DSHADOW)), 1);
  return pen;
}

const CQVPen& CQVDrawHelper::Get3dHighlightPen() {
  static const CQVPen pen(CQVColor(GetSysColor(COLOR_3DHILIGHT)), 1);
  return pen;
}
