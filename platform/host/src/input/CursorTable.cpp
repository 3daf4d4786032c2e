/*
 * Answers cursor name lookups from the host's fixed cursor list, with E_FAIL for unknown names.
 */
#include "input/CursorTable.h"

#include "input/Cursors.h"

HRESULT CursorTable::Lookup(const char* name, long* cursorId) {
  if (!name || !cursorId) return E_INVALIDARG;
  const long id = CursorIdOfName(name);
  if (id == kNoCursor) return E_FAIL;
  *cursorId = id;
  return S_OK;
}
