#pragma once
// A doubly linked list of buffers that reads as one byte sequence. Each node
// holds one buffer reference: a whole buffer or a range over part of one.
// Aggregatable; answers IKSOBufferChain and IKSOBuffer.
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "encoder/BufferChainFace.h"

struct KSOBufferNode {
  KSOBufferNode* previous = nullptr;
  KSOBufferNode* next = nullptr;
  InterfacePtr<IKSOBuffer> buffer;
};

class BufferChain : public MultiInterfaceObject<IKSOBufferChain, IKSOBuffer> {
 public:
  // Makes the buffers a chain creates itself (fillers, joined ranges, bytes
  // set in): `size` bytes, one reference for the caller.
  using BufferMaker = HRESULT (*)(ULONG size, IKSOBuffer** out);

  // A new chain, empty, handed out once as its IUnknown (inner when aggregated).
  static HRESULT Create(IUnknown* outer, IUnknown** out);

  // IKSOBufferChain
  HRESULT STDMETHODCALLTYPE EnumerateBuffers(IKSOBufferEnumerator** buffers) override;
  HRESULT STDMETHODCALLTYPE PrependBuffer(IKSOBuffer* buffer, ULONG offset, ULONG length) override;
  HRESULT STDMETHODCALLTYPE AppendBuffer(IKSOBuffer* buffer, ULONG offset, ULONG length) override;
  HRESULT STDMETHODCALLTYPE InsertBuffer(IKSOBuffer* buffer, ULONG offset, ULONG length, ULONG position) override;
  HRESULT STDMETHODCALLTYPE ReplaceBytes(IKSOBuffer* buffer, ULONG offset, ULONG length, ULONG position) override;
  HRESULT STDMETHODCALLTYPE GetContiguous(ULONG position, ULONG length, BYTE** data, ULONG* dataLength) override;
  BYTE* STDMETHODCALLTYPE GetData(ULONG position, ULONG length) override;
  HRESULT STDMETHODCALLTYPE FindPosition(ULONG position, KSOBufferNode** node, ULONG* nodeSize,
                                         ULONG* sizeBefore) override;

  // IKSOBuffer
  HRESULT STDMETHODCALLTYPE Get(BYTE** data, ULONG* length) override;
  HRESULT STDMETHODCALLTYPE Set(const BYTE* data, ULONG length) override;
  HRESULT STDMETHODCALLTYPE SetSize(ULONG length) override;
  ULONG STDMETHODCALLTYPE GetSize() override;
  BYTE* STDMETHODCALLTYPE GetBuffer() override;

  ULONG NodeCount() const { return count_; }

 protected:
  // A chain whose own buffers `maker` makes.
  explicit BufferChain(BufferMaker maker) : makeBuffer_(maker) {}
  ~BufferChain() override;

 private:
  template <class T>
  friend HRESULT CreateAggregatable(IUnknown* outer, IUnknown** out);

  BufferChain();

  // Inserts before `before` (at the tail when null) / after `after` (at the head when null).
  HRESULT InsertBefore(KSOBufferNode* before, InterfacePtr<IKSOBuffer> buffer);
  HRESULT InsertAfter(KSOBufferNode* after, InterfacePtr<IKSOBuffer> buffer);
  void Remove(KSOBufferNode* node);
  // Makes a node boundary at `position`; the node that now starts there, or
  // null at or past the end.
  HRESULT SplitAt(ULONG position, KSOBufferNode** node);
  // Appends a buffer of `size` unset bytes when `size` is not 0.
  HRESULT AppendFiller(ULONG size);
  // The node buffer for `length` bytes of `buffer` from `offset`, and a node
  // boundary at `position` (the chain padded up to it when shorter).
  HRESULT NodeAtPosition(IKSOBuffer* buffer, ULONG offset, ULONG length, ULONG position,
                         InterfacePtr<IKSOBuffer>& node, KSOBufferNode** at);

  BufferMaker makeBuffer_;
  KSOBufferNode* head_ = nullptr;
  KSOBufferNode* tail_ = nullptr;
  ULONG count_ = 0;
};

// Copies `length` bytes of `buffer` from `offset` on into `destination`,
// walking the buffers of a chain (and of chains inside it) instead of joining them.
void CopyBufferBytes(BYTE* destination, IKSOBuffer* buffer, ULONG offset, ULONG length);
