/*
 * Translates the framework's text format bits into DrawText flags and separate switches for the
 * caller. Where both bits are set, centre wins over right and middle over bottom.
 */
#include "paint/TextFormat.h"

#include "core/text/TextFormatFlags.h"

TextFormat MapTextFormat(ULONG flags) {
  TextFormat format{};
  // Justified text has no GDI form; it is set flush left.
  UINT horizontal = DT_LEFT;
  if (flags & kTextCenter) horizontal = DT_CENTER;
  else if (flags & kTextRight) horizontal = DT_RIGHT;

  format.vertical = VerticalPlacement::kTop;
  if (flags & kTextMiddle) format.vertical = VerticalPlacement::kMiddle;
  else if (flags & kTextBottom) format.vertical = VerticalPlacement::kBottom;

  const bool wrap = (flags & kTextWordWrap) != 0;
  UINT vertical = DT_TOP;
  // Wrapped text stays at DT_TOP while format.vertical keeps the wish: middle with word wrap gives
  // DT_TOP, DT_WORDBREAK and kMiddle.
  if (!wrap && format.vertical == VerticalPlacement::kMiddle) vertical = DT_VCENTER;
  if (!wrap && format.vertical == VerticalPlacement::kBottom) vertical = DT_BOTTOM;

  format.drawTextFlags = horizontal | vertical | DT_NOPREFIX | (wrap ? DT_WORDBREAK : DT_SINGLELINE);
  format.ownColour = (flags & kTextOwnColour) != 0;
  format.opaque = (flags & kTextOpaque) != 0;
  format.disabled = (flags & kTextDisabled) != 0;
  return format;
}
