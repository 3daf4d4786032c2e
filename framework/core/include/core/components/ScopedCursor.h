#pragma once
// Sets a cursor through the host's cursor service while it lives: the
// application's override cursor (mode non-zero) or the hover cursor (mode 0).
// Destruction sets -1 on the same slot.
#include "core/com/InterfacePtr.h"
#include "interfaces/Cursor.h"

class ScopedCursor {
 public:
  ScopedCursor(IUnknown* site, int mode, long cursorId);
  ~ScopedCursor();
  ScopedCursor(const ScopedCursor&) = delete;
  ScopedCursor& operator=(const ScopedCursor&) = delete;

 private:
  HRESULT Set(long cursorId);

  InterfacePtr<ICursorService> service_;
  int mode_;
};
