#pragma once
// An audience of the encoder SDK: a bag ("name", "avgBitrate", "maxBitrate")
// holding an ordered list of stream bags.
#include "jobmodel/TypedPropertyBag.h"

struct IKVAudience : ITypedPropertyBag {
  virtual HRESULT STDMETHODCALLTYPE AppendStream(ITypedPropertyBag* stream) = 0;                 // 42
  virtual HRESULT STDMETHODCALLTYPE GetStream(ULONG index, ITypedPropertyBag** stream) = 0;      // 43
  virtual HRESULT STDMETHODCALLTYPE RemoveStream(ULONG index) = 0;                               // 44
  // Takes the stream at `from` out and puts it back at `to`.
  virtual HRESULT STDMETHODCALLTYPE MoveStream(ULONG from, ULONG to) = 0;                        // 45
  virtual ULONG STDMETHODCALLTYPE GetStreamCount() = 0;                                          // 46
};

// The interface id is the audience's class id.
OSTREL_GUID(IID_IKVAudience, 0xDBE83632, 0x6FED, 0x11D5, 0x96, 0xE7, 0x00, 0xD0, 0xB7, 0x06, 0x8A, 0x6E);
OSTREL_INTERFACE_ID(IKVAudience, IID_IKVAudience);
