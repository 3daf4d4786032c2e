#pragma once
// The popup menu component ("popupmenu", "contextmenu"): a Win32 popup menu
// anchored at an owner component, opened by a click in its region or by call.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IPopupMenu, 0x373D636A, 0x4932, 0x11D4, 0x94, 0xF2, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);

struct IPopupMenu : IUnknown {
  // 3: opens the menu at the point (null: at the owner), `fromWindow` when the
  // point is in the window's coordinates.
  virtual HRESULT STDMETHODCALLTYPE Show(const POINT* point, BOOL fromWindow) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRegion(RECT* region) = 0;        // 4
  virtual HRESULT STDMETHODCALLTYPE SetRegion(const RECT* region) = 0;  // 5: null removes it
  virtual HRESULT STDMETHODCALLTYPE GetOwner(IUnknown** owner) = 0;     // 6
  virtual HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* owner) = 0;      // 7
  // 8/9: 0 opens the menu on plain clicks in the region, else on right clicks.
  virtual HRESULT STDMETHODCALLTYPE SetMode(long mode) = 0;
  virtual long STDMETHODCALLTYPE GetMode() = 0;
  virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;  // 10
};

OSTREL_INTERFACE_ID(IPopupMenu, IID_IPopupMenu);
