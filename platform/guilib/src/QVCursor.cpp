/*
 * Loads cursors and remembers the one last set through CQVSystemInfo in a single static handle,
 * which GetSetCursor returns. Null there means that no cursor is set and the arrow applies.
 */
#include "qvgui/QVCursor.h"

namespace {
HCURSOR& SetCursorHandle() {
  static HCURSOR cursor = nullptr;
  return cursor;
}
}  // namespace

BOOL CQVCursor::LoadStandard(int number) {
  // The library's numbering; only the resize cursor is used.
  if (number != 11) return FALSE;
  cursor_ = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZEWE));
  return cursor_ != nullptr;
}

BOOL CQVCursor::LoadProgramCursor(UINT id) {
  HINSTANCE module = QVResourceModule(id);
  if (!module) return FALSE;
  cursor_ = LoadCursorA(module, MAKEINTRESOURCEA(id & 0xFFFF));
  return cursor_ != nullptr;
}

void CQVSystemInfo::SetCursor(const CQVCursor& cursor) {
  // A cursor without a handle clears the remembered one but leaves the pointer on the screen
  // unchanged.
  SetCursorHandle() = cursor.GetHandle();
  if (cursor.GetHandle()) ::SetCursor(cursor.GetHandle());
}

void CQVSystemInfo::SetDefaultCursor() {
  SetCursorHandle() = nullptr;
  ::SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
}

HCURSOR CQVSystemInfo::GetSetCursor() { return SetCursorHandle(); }
