#pragma once
// Controls with one command (push buttons, menu items, list items): Activate
// runs it and tells the IActivateListener listeners.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IActivatable, 0x905A8DB4, 0x3B12, 0x11D4, 0x94, 0xF2, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);

struct IActivatable : IUnknown {
  // 3: E_FAIL while the control is hidden or disabled.
  virtual HRESULT STDMETHODCALLTYPE Activate() = 0;
};

OSTREL_INTERFACE_ID(IActivatable, IID_IActivatable);
