#pragma once
// Mouse cursors, and the cursor the program shows over its windows.
#include "qvgui/QVGui.h"

class QVGUI_API CQVCursor {
 public:
  // Cursors by number: 11 is the horizontal resize cursor. FALSE for a
  // number the library does not know (-1 among them).
  BOOL LoadStandard(int number);
  // The program's own cursor resources (ids 1 to 4 in the editor).
  BOOL LoadProgramCursor(UINT id);
  HCURSOR GetHandle() const { return cursor_; }

 private:
  // Loaded cursors are shared by the system and never destroyed.
  HCURSOR cursor_ = nullptr;
};

// The cursor set here stays while the pointer is over the library's windows,
// until the default (the windows' own class cursors) is restored.
class QVGUI_API CQVSystemInfo {
 public:
  static void SetCursor(const CQVCursor& cursor);
  static void SetDefaultCursor();
  // The cursor set, or null for the default.
  static HCURSOR GetSetCursor();
};
