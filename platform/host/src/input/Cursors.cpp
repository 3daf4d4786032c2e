/*
 * Maps cursor ids and names to system cursors through one table, and chooses the cursor to show.
 * The override and the hover choice are stored separately, so removing the override brings the
 * hover cursor back.
 */
#include "input/Cursors.h"

#include <cstring>
#include <iterator>

namespace {

struct NamedCursor {
  const char* name;
  WORD system;  // the IDC_* resource number
};

// In id order.
constexpr NamedCursor kCursors[] = {
    {"arrow", 32512},    {"wait", 32514},   {"ibeam", 32513}, {"sizeall", 32646}, {"hand", 32649}, {"sizewe", 32644},
    {"sizens", 32645},   {"sizenwse", 32642}, {"sizenesw", 32643}, {"cross", 32515}, {"no", 32648},
};
constexpr long kCursorCount = static_cast<long>(std::size(kCursors));

}  // namespace

// The id is the index into the table, so reordering its rows would change the meaning of ids.
HCURSOR CursorOfId(long id) {
  return id >= 0 && id < kCursorCount ? LoadCursorA(nullptr, MAKEINTRESOURCEA(kCursors[id].system)) : nullptr;
}

long CursorIdOfName(const char* name) {
  if (!name) return kNoCursor;
  for (long id = 0; id < kCursorCount; ++id) {
    if (std::strcmp(kCursors[id].name, name) == 0) return id;
  }
  return kNoCursor;
}

CursorChoice& CursorChoice::Instance() {
  static CursorChoice choice;
  return choice;
}

// Checks the id before storing it, so a bad one leaves the slot as it was. What is shown comes
// from Current: with override 1 (wait) set, a hover of 4 is stored but wait stays on screen.
HRESULT CursorChoice::Choose(long& slot, long id) {
  if (id != kNoCursor && !CursorOfId(id)) return E_INVALIDARG;
  slot = id;
  SetCursor(Current());
  return S_OK;
}

HRESULT CursorChoice::SetOverride(long id) { return Choose(override_, id); }

HRESULT CursorChoice::SetHover(long id) { return Choose(hover_, id); }

HCURSOR CursorChoice::Current() const {
  if (override_ != kNoCursor) return CursorOfId(override_);
  if (hover_ != kNoCursor) return CursorOfId(hover_);
  return CursorOfId(0);
}
