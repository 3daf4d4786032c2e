/*
 * Sets a device context to the system's button face and window text colours and returns a new
 * brush, which the caller must free with DeleteObject.
 */
#include "controls/common/FaceColours.h"

HBRUSH FaceColourBrush(HDC deviceContext) {
  SetBkColor(deviceContext, GetSysColor(COLOR_BTNFACE));
  SetTextColor(deviceContext, GetSysColor(COLOR_WINDOWTEXT));
  return CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
}
