#pragma once
// The application's message loop, a face of IHostServices.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IApplicationControl, 0x9BC73E62, 0xB353, 0x11D3, 0x88, 0x02, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);

struct IApplicationControl : IUnknown {
  // 3: runs the message loop on the calling (GUI) thread until Quit; the
  // loop's result.
  virtual HRESULT STDMETHODCALLTYPE Run() = 0;
  virtual BOOL STDMETHODCALLTYPE IsRunning() = 0;   // 4: non-zero while the loop runs
  virtual HRESULT STDMETHODCALLTYPE Quit() = 0;     // 5: from any thread
};
OSTREL_INTERFACE_ID(IApplicationControl, IID_IApplicationControl);
