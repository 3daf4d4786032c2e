#pragma once
// A component whose children include popup and context menus, each opened by
// a click in its region of the component.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/ComponentContainer.h"

OSTREL_GUID(IID_IPopupOwner, 0xE100F4A0, 0x4902, 0x11D4, 0x82, 0xF5, 0x00, 0xD0, 0xB7, 0x72, 0xF2, 0x9D);

struct IPopupOwner : IUnknown {
  // 3: the children among which the menus are, AddRef'd.
  virtual HRESULT STDMETHODCALLTYPE GetMenuContainer(IComponentContainer** out) = 0;
  // 4: opens the first menu whose region holds the point (the owner's
  // coordinates); a context request reaches only context menus, else only
  // popup menus. E_FAIL when no menu holds the point.
  virtual HRESULT STDMETHODCALLTYPE OpenMenuAt(POINT point, BOOL context) = 0;
};

OSTREL_INTERFACE_ID(IPopupOwner, IID_IPopupOwner);
