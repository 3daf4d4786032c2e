#pragma once
// The host's cursors: ids 0 arrow, 1 wait, 2 ibeam, 3 sizeall, then ours
// (4 hand, 5 sizewe, 6 sizens, 7 sizenwse, 8 sizenesw, 9 cross, 10 no), the
// names the cursor table knows for them, and the cursor the host windows show:
// the application's override, else the hover cursor, else the arrow.
// GUI thread.
#include <windows.h>

constexpr long kNoCursor = -1;

// The system cursor of an id; null for an unknown id.
HCURSOR CursorOfId(long id);
// The id of a cursor name (exact, lower case), or kNoCursor.
long CursorIdOfName(const char* name);

class CursorChoice {
 public:
  static CursorChoice& Instance();

  // kNoCursor removes the choice; the cursor on screen follows at once.
  HRESULT SetOverride(long id);
  HRESULT SetHover(long id);
  HCURSOR Current() const;

 private:
  HRESULT Choose(long& slot, long id);

  long override_ = kNoCursor;
  long hover_ = kNoCursor;
};
