#pragma once
// The host's modal run (a face of IHostServices): a nested message loop on
// the GUI thread for one window, while posted callbacks and timers go on.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IModalRunService, 0x8B7CC23F, 0xAFF2, 0x4DC6, 0xA2, 0xB0, 0x23, 0x67, 0x01, 0xB1, 0xF7, 0xBC);

struct IModalRunService : IUnknown {
  // 3: runs until EndModal for the window, or until the window hides or is
  // destroyed (result 2 then). The window is an object with a native window
  // (INativeWindow). E_INVALIDARG without one.
  virtual HRESULT STDMETHODCALLTYPE RunModal(IUnknown* window, long* result) = 0;
  // 4: ends the run of the window with the result; E_FAIL when it runs none.
  virtual HRESULT STDMETHODCALLTYPE EndModal(IUnknown* window, long result) = 0;
};

OSTREL_INTERFACE_ID(IModalRunService, IID_IModalRunService);
