#pragma once
// The framework's text format bits (core/TextFormatFlags.h and the drawing
// surface's 0x100 own colour, 0x200 opaque background, 0x400 word wrap,
// 0x1000 disabled look) turned into what DrawText needs. Without word wrap
// the text is one line. Vertical placement of wrapped text is done by the
// caller (DrawText aligns vertically only single lines).
#include <windows.h>

enum : ULONG {
  kTextOwnColour = 0x100,
  kTextOpaque = 0x200,
  kTextWordWrap = 0x400,
  kTextDisabled = 0x1000,
};

enum class VerticalPlacement { kTop, kMiddle, kBottom };

struct TextFormat {
  UINT drawTextFlags;  // DT_* for DrawText, always with DT_NOPREFIX
  VerticalPlacement vertical;
  bool ownColour;
  bool opaque;
  bool disabled;
};

TextFormat MapTextFormat(ULONG flags);
