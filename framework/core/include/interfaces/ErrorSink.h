#pragma once
// Where components report errors: the host's error-report service.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(CLSID_ErrorReportService, 0xD0BC68C0, 0x09B9, 0x11D4, 0x95, 0x0B, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);
OSTREL_MAKER_GUID(IID_IKSOErrorSink, 0x00000800);

struct IKSOErrorSink : IUnknown {
  // 3: message and detail may be null.
  virtual HRESULT STDMETHODCALLTYPE Report(long severity, HRESULT errorCode, long userCode,
                                           const char* message, const char* detail) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() { return E_NOTIMPL; }  // 4: no operation
};

OSTREL_INTERFACE_ID(IKSOErrorSink, IID_IKSOErrorSink);
