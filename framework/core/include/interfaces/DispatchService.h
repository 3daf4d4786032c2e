#pragma once
// Running a callback later on the GUI thread. Post may be called from any
// thread and returns at once; each posted callback runs once, in posting
// order, also while a modal loop runs on the GUI thread.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IDispatchCallback, 0x3957FD01, 0x0A57, 0x11D4, 0x94, 0xF1, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
OSTREL_GUID(IID_IDispatchService, 0x3957FD02, 0x0A57, 0x11D4, 0x94, 0xF1, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);

struct IDispatchCallback : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Run() = 0;  // 3
};

struct IDispatchService : IUnknown {
  // 3: the callback is held until it has run; it is queried for
  // IDispatchCallback when its turn comes.
  virtual HRESULT STDMETHODCALLTYPE Post(IUnknown* callback) = 0;
};
OSTREL_INTERFACE_ID(IDispatchCallback, IID_IDispatchCallback);
OSTREL_INTERFACE_ID(IDispatchService, IID_IDispatchService);
