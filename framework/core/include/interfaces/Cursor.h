#pragma once
// Cursors: the host's cursor service (a face of IHostServices) and the cursor
// table that maps cursor names of layout attributes to cursor ids.
// Ids 0 arrow, 1 wait, 2 ibeam, 3 sizeall; -1 means no cursor of the caller.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_ICursorService, 0xF11C9830, 0xD1DA, 0x11D4, 0x82, 0xE0, 0x00, 0xD0, 0xB7, 0x4C, 0x2D, 0x25);
OSTREL_GUID(CLSID_CursorTable, 0x12E746B7, 0x6CEA, 0x43DE, 0xBE, 0x2E, 0xE2, 0x10, 0x6B, 0x8E, 0xD7, 0x0C);
OSTREL_GUID(IID_ICursorTable, 0x248A0FC3, 0x0F83, 0x434B, 0xA2, 0x8D, 0xDF, 0x76, 0x67, 0x2A, 0x48, 0xD5);

struct ICursorService : IUnknown {
  // 3: the application's override cursor (a busy cursor); -1 removes it.
  virtual HRESULT STDMETHODCALLTYPE SetOverrideCursor(long cursorId) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCursorPos(POINT* screenPoint) = 0;   // 4
  // 5: the cursor while the pointer is over a component; -1 removes it.
  virtual HRESULT STDMETHODCALLTYPE SetHoverCursor(long cursorId) = 0;
};

struct ICursorTable : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }                              // 3: no operation
  // 4: fails for a name the table does not know.
  virtual HRESULT STDMETHODCALLTYPE Lookup(const char* name, long* cursorId) = 0;
};

OSTREL_INTERFACE_ID(ICursorService, IID_ICursorService);
OSTREL_INTERFACE_ID(ICursorTable, IID_ICursorTable);
