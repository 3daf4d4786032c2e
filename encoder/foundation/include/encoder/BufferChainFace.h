#pragma once
// A list of byte buffers that reads as one byte sequence, and the enumerator
// that hands out its buffers. Positions and lengths are byte counts from the
// chain's first byte.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/Buffer.h"

OSTREL_MAKER_GUID(IID_IKSOBufferChain, 0x00002300);
OSTREL_MAKER_GUID(IID_IKSOBufferEnumerator, 0x00002301);

// Up to the end of the chain, as a length.
inline constexpr ULONG KSO_TO_END = 0xFFFFFFFFUL;

// One entry of a chain; opaque to callers, who only pass it back.
struct KSOBufferNode;

struct IKSOBufferEnumerator : IUnknown {
  // Hands out up to `count` buffers, each with a reference for the caller.
  virtual HRESULT STDMETHODCALLTYPE Next(ULONG count, IKSOBuffer** items, ULONG* fetched) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG count) = 0;                                      // 4
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;                                                // 5
  virtual HRESULT STDMETHODCALLTYPE Clone(IKSOBufferEnumerator** copy) = 0;                     // 6
};

struct IKSOBufferChain : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE EnumerateBuffers(IKSOBufferEnumerator** buffers) = 0;  // 3
  // The buffer's bytes from `offset`, at most `length` of them, become a node.
  virtual HRESULT STDMETHODCALLTYPE PrependBuffer(IKSOBuffer* buffer, ULONG offset, ULONG length) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE AppendBuffer(IKSOBuffer* buffer, ULONG offset, ULONG length) = 0;   // 5
  virtual HRESULT STDMETHODCALLTYPE InsertBuffer(IKSOBuffer* buffer, ULONG offset, ULONG length,
                                                 ULONG position) = 0;  // 6
  // Replaces `length` bytes at `position` by the buffer's bytes from `offset`.
  virtual HRESULT STDMETHODCALLTYPE ReplaceBytes(IKSOBuffer* buffer, ULONG offset, ULONG length,
                                                 ULONG position) = 0;  // 7
  // The range as one run of memory, joining nodes into one when it spans several.
  virtual HRESULT STDMETHODCALLTYPE GetContiguous(ULONG position, ULONG length, BYTE** data,
                                                  ULONG* dataLength) = 0;       // 8
  virtual BYTE* STDMETHODCALLTYPE GetData(ULONG position, ULONG length) = 0;  // 9
  // The node holding `position`, its size and the bytes before it.
  virtual HRESULT STDMETHODCALLTYPE FindPosition(ULONG position, KSOBufferNode** node, ULONG* nodeSize,
                                                 ULONG* sizeBefore) = 0;  // 10
};

OSTREL_INTERFACE_ID(IKSOBufferEnumerator, IID_IKSOBufferEnumerator);
OSTREL_INTERFACE_ID(IKSOBufferChain, IID_IKSOBufferChain);
