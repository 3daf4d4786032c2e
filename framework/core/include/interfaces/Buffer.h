#pragma once
// A reference-counted byte buffer, the unit in which bytes and text travel
// between components. A text is stored with its terminating NUL.
#include <unknwn.h>

#include "core/com/Guid.h"

// The id names the interface and, through a factory, the class of a new buffer.
OSTREL_MAKER_GUID(IID_IKSOBuffer, 0x00001300);

struct IKSOBuffer : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Get(BYTE** data, ULONG* length) = 0;          // 3
  virtual HRESULT STDMETHODCALLTYPE Set(const BYTE* data, ULONG length) = 0;      // 4
  virtual HRESULT STDMETHODCALLTYPE SetSize(ULONG length) = 0;                    // 5: keeps the bytes that fit
  virtual ULONG STDMETHODCALLTYPE GetSize() = 0;                                  // 6
  virtual BYTE* STDMETHODCALLTYPE GetBuffer() = 0;                                // 7
};

OSTREL_INTERFACE_ID(IKSOBuffer, IID_IKSOBuffer);
