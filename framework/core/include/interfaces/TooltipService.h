#pragma once
// Tooltips shown by the host over a component (a face of IHostServices).
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/TextObject.h"

OSTREL_GUID(IID_ITooltipService, 0x8BA882C0, 0xCD12, 0x11D4, 0x82, 0xE0, 0x00, 0xD0, 0xB7, 0x4C, 0x2D, 0x25);

struct ITooltipService : IUnknown {
  // 3: registering a target again replaces its text.
  virtual HRESULT STDMETHODCALLTYPE Register(IUnknown* target, ITextObject* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE Unregister(IUnknown* target) = 0;  // 4
};
OSTREL_INTERFACE_ID(ITooltipService, IID_ITooltipService);
