#pragma once
// The SDK's time value: a duration read and written as "hh:mm:ss" (or
// "infinite"), in milliseconds, or as seconds (-1.0 when unknown).
#include <unknwn.h>

#include "core/com/Guid.h"

struct IKVTimeValue : IUnknown {
  // 3: "hh:mm:ss" or "infinite"; E_INVALIDARG for other text (value kept).
  virtual HRESULT STDMETHODCALLTYPE SetText(const char* text) = 0;
  // 4: the text form into `text` (`size` bytes with the terminator).
  virtual HRESULT STDMETHODCALLTYPE GetText(char* text, ULONG size) = 0;
  // 5: -1 for unknown.
  virtual HRESULT STDMETHODCALLTYPE SetMilliseconds(LONGLONG milliseconds) = 0;
  // 6: seconds, -1.0 when unknown.
  virtual HRESULT STDMETHODCALLTYPE GetSeconds(double* seconds) = 0;
  // 7: -1 when unknown.
  virtual HRESULT STDMETHODCALLTYPE GetMilliseconds(LONGLONG* milliseconds) = 0;
};

OSTREL_GUID(CLSID_KVTimeValue, 0xFFF0FC1A, 0xAA93, 0x4108, 0xB6, 0x9D, 0x57, 0xE5, 0x04, 0xF2, 0x52, 0x13);
// The interface id is the class id.
OSTREL_INTERFACE_ID(IKVTimeValue, CLSID_KVTimeValue);
