#pragma once
// The host's window-button service: shows the popup window a "context"
// component holds, placed below the button that asks.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(CLSID_WindowButtonService, 0xBB8E07A0, 0x39F2, 0x4309, 0x86, 0xF3, 0x85, 0x4B, 0x4D, 0x5E, 0x38, 0x62);
OSTREL_GUID(IID_IWindowButtonService, 0x010AB696, 0x388C, 0x491A, 0xBB, 0xB6, 0x15, 0xB9, 0x42, 0x77, 0xD8, 0xA0);
OSTREL_GUID(IID_IContextWindowShow, 0xCD9C97CA, 0x9F15, 0x417A, 0xB4, 0x07, 0x3B, 0xC7, 0x1D, 0x66, 0xD7, 0x9C);

// The service as a window button fetches it; it answers IContextWindowShow.
struct IWindowButtonService : IUnknown {};

struct IContextWindowShow : IUnknown {
  // 3: builds the context's popup window on first use, places it below the
  // button and shows it; fails when the context holds no popup window.
  virtual HRESULT STDMETHODCALLTYPE ShowContext(IUnknown* context, IUnknown* button) = 0;
};

OSTREL_INTERFACE_ID(IWindowButtonService, IID_IWindowButtonService);
OSTREL_INTERFACE_ID(IContextWindowShow, IID_IContextWindowShow);
