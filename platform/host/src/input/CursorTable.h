#pragma once
// The cursor table {12E746B7}: cursor names of layout attributes to ids.
#include "ComSupport.h"
#include "interfaces/Cursor.h"

class CursorTable final : public MultiInterfaceObject<ICursorTable> {
 public:
  HRESULT STDMETHODCALLTYPE Lookup(const char* name, long* cursorId) override;
};
