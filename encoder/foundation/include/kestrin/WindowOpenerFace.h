#pragma once
// The product's first operations, shared by most of its interfaces: whatever
// interface of the product a manager holds, these open windows, reach the
// SDK's job factory and post work to the GUI thread.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "jobmodel/JobFactoryFace.h"

struct IKestrinWindowOpener : IUnknown {
  // 3: the SDK's job factory with a reference; E_FAIL without the SDK.
  virtual HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory** factory) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowHelp() = 0;  // 4
  // 5: opens the window of a type (0 to 12) once; E_FAIL for another type.
  virtual HRESULT STDMETHODCALLTYPE OpenWindow(LONG type) = 0;
  // 6: the SDK codec manager's list; E_FAIL without a codec manager.
  virtual HRESULT STDMETHODCALLTYPE QueryCodecs(IUnknown** entries) = 0;
  // 7: runs the callback (an IDispatchCallback) once on the GUI thread;
  // E_POINTER for none.
  virtual HRESULT STDMETHODCALLTYPE PostCallback(IUnknown* callback) = 0;
};

OSTREL_GUID(IID_IKestrinWindowOpener, 0xC8E14AE1, 0x73FB, 0x11D5, 0x93, 0x65, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_INTERFACE_ID(IKestrinWindowOpener, IID_IKestrinWindowOpener);
