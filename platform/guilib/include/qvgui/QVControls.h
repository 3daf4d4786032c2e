#pragma once
// Controls attached to dialog items.
#include "qvgui/QVWindow.h"

class QVGUI_API CQVControl : public CQVWindow {
 public:
  // The control's item id; 0 when unattached.
  int GetId() const;
};

// A push button: its clicks arrive as (kQVControlEvent, kQVClicked).
class QVGUI_API CQVButton : public CQVControl {};

class QVGUI_API CQVText : public CQVControl {
 public:
  void SetTitle(const char* text) { SetText(text); }
};

// A progress bar over its control's range (0 to 100 unless set otherwise).
class QVGUI_API CQVProgress : public CQVControl {
 public:
  void SetProgress(WORD position);
  int GetProgress() const;
};
