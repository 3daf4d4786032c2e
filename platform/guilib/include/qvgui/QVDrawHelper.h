#pragma once
// Pens in the system's 3-D colours, for frames drawn like the system's own.
#include "qvgui/QVDrawObjects.h"

class QVGUI_API CQVDrawHelper {
 public:
  // Made on first use and kept for the process.
  static const CQVPen& Get3dShadowPen();
  static const CQVPen& Get3dHighlightPen();
};
