/*
 * Keeps a sequence of bytes as a doubly linked list of buffers, so that inserting, replacing and
 * cutting mostly relink nodes instead of moving bytes. Positions count bytes from the start of the
 * chain. The editing calls use SplitAt to make a node begin exactly at a position, then insert or
 * remove whole nodes there. Bytes are copied in Set, and when GetContiguous must hand out one
 * pointer to a span lying over several nodes; it then puts a joined buffer in their place, so
 * reading can change the list.
 */
#include "foundation/BufferChain.h"

#include <cstring>
#include <new>
#include <vector>

#include "core/com/Result.h"
#include "foundation/ArrayEnumerator.h"
#include "foundation/BufferRange.h"
#include "foundation/ByteBuffer.h"

namespace {

// The buffer a node holds for `length` bytes of `buffer` from `offset`: the
// buffer itself when that is all of it, else a range (cut to what it holds).
HRESULT MakeNodeBuffer(IKSOBuffer* buffer, ULONG offset, ULONG length, InterfacePtr<IKSOBuffer>& node) {
  const ULONG size = buffer->GetSize();
  if (offset == 0 && length >= size) {
    node = InterfacePtr<IKSOBuffer>(buffer);
    return S_OK;
  }
  // From a 10-byte buffer, offset 4 with length 20 gives a range of 6 bytes. An offset at or past
  // the end gives an empty range instead of an underflowing size.
  const ULONG available = size > offset ? size - offset : 0;
  return BufferRange::Create(buffer, offset, length < available ? length : available, node.Receive());
}

// Stops at the largest ULONG instead of wrapping: position 0xFFFFFFF0 with length 0x20 gives
// 0xFFFFFFFF, where plain addition would give 0x10 and make the end fall before the start.
ULONG ClampedEnd(ULONG position, ULONG length) {
  return length > 0xFFFFFFFFUL - position ? 0xFFFFFFFFUL : position + length;
}

}  // namespace

// Copies what the buffer holds of the span and reports nothing when that is less than asked; the
// rest of the destination keeps its old content. A chain is walked part by part, and a part may
// itself be a chain, hence the recursion.
void CopyBufferBytes(BYTE* destination, IKSOBuffer* buffer, ULONG offset, ULONG length) {
  if (!buffer || length == 0) return;
  InterfacePtr<IKSOBufferChain> chain;
  if (FAILED(chain.QueryFrom(buffer))) {
    const ULONG size = buffer->GetSize();
    if (offset >= size) return;
    const ULONG count = length < size - offset ? length : size - offset;
    std::memcpy(destination, buffer->GetBuffer() + offset, count);
    return;
  }
  InterfacePtr<IKSOBufferEnumerator> parts;
  if (FAILED(chain->EnumerateBuffers(parts.Receive()))) return;
  const ULONG end = ClampedEnd(offset, length);
  ULONG start = 0;
  InterfacePtr<IKSOBuffer> part;
  while (start < end && parts->Next(1, part.Receive(), nullptr) == S_OK) {
    const ULONG size = part->GetSize();
    const ULONG partEnd = ClampedEnd(start, size);
    if (partEnd > offset) {
      // With parts of 4 and 6 bytes, offset 3 and length 5, the first part gives its byte 3 to
      // destination 0, and the second gives its bytes 0 to 3 to destination 1 onwards.
      const ULONG from = offset > start ? offset - start : 0;
      const ULONG to = (end < partEnd ? end : partEnd) - start;
      CopyBufferBytes(destination + (start + from - offset), part.Get(), from, to - from);
    }
    start = partEnd;
  }
}

HRESULT BufferChain::Create(IUnknown* outer, IUnknown** out) {
  return CreateAggregatable<BufferChain>(outer, out);
}

BufferChain::BufferChain() : makeBuffer_(&ByteBuffer::Create) {}

BufferChain::~BufferChain() {
  while (head_) Remove(head_);
}

// A null `before` means the end of the chain. The new node's own links are set first, since the
// neighbours, or head_ and tail_, are found through them.
HRESULT BufferChain::InsertBefore(KSOBufferNode* before, InterfacePtr<IKSOBuffer> buffer) {
  auto* node = new (std::nothrow) KSOBufferNode{nullptr, nullptr, std::move(buffer)};
  if (!node) return E_OUTOFMEMORY;
  node->next = before;
  node->previous = before ? before->previous : tail_;
  (node->previous ? node->previous->next : head_) = node;
  (node->next ? node->next->previous : tail_) = node;
  ++count_;
  return S_OK;
}

HRESULT BufferChain::InsertAfter(KSOBufferNode* after, InterfacePtr<IKSOBuffer> buffer) {
  // A null `after` means the front. Behind the last node, `next` is null, which InsertBefore takes
  // as the end.
  return InsertBefore(after ? after->next : head_, std::move(buffer));
}

// Deletes the node, so a caller walking the list must read `next` beforehand.
void BufferChain::Remove(KSOBufferNode* node) {
  (node->previous ? node->previous->next : head_) = node->next;
  (node->next ? node->next->previous : tail_) = node->previous;
  --count_;
  delete node;
}

// Finds the node holding the byte at `position`. Empty nodes are passed over: with sizes 4, 0 and
// 6, position 4 finds the third node with 4 bytes before it. At or past the end the node is null,
// its size 0, and `sizeBefore` the total.
HRESULT BufferChain::FindPosition(ULONG position, KSOBufferNode** node, ULONG* nodeSize, ULONG* sizeBefore) {
  ULONG before = 0;
  KSOBufferNode* found = head_;
  ULONG size = 0;
  for (; found; found = found->next) {
    size = found->buffer->GetSize();
    if (ClampedEnd(before, size) > position) break;
    before += size;
  }
  if (!found) size = 0;
  if (node) *node = found;
  if (nodeSize) *nodeSize = size;
  if (sizeBefore) *sizeBefore = before;
  return S_OK;
}

// Yields the node that starts at `position`, or null at the end. A 10-byte node with 4 bytes
// before it, split at 7, becomes ranges of 3 and 7 bytes over the same buffer, with no copying.
HRESULT BufferChain::SplitAt(ULONG position, KSOBufferNode** node) {
  ULONG size = 0;
  ULONG before = 0;
  FindPosition(position, node, &size, &before);
  if (!*node || position == before) return S_OK;
  const ULONG cut = position - before;
  InterfacePtr<IKSOBuffer> head;
  InterfacePtr<IKSOBuffer> rest;
  HRESULT hr = BufferRange::Create((*node)->buffer.Get(), 0, cut, head.Receive());
  if (SUCCEEDED(hr)) hr = BufferRange::Create((*node)->buffer.Get(), cut, size - cut, rest.Receive());
  if (FAILED(hr)) return hr;
  // The rear part is linked in before the old node is narrowed to the front part, so a failure up
  // to here leaves the chain as it was.
  hr = InsertAfter(*node, rest);
  if (FAILED(hr)) return hr;
  (*node)->buffer = head;
  *node = (*node)->next;
  return S_OK;
}

HRESULT BufferChain::AppendFiller(ULONG size) {
  if (size == 0) return S_OK;
  InterfacePtr<IKSOBuffer> filler;
  const HRESULT hr = makeBuffer_(size, filler.Receive());
  return FAILED(hr) ? hr : InsertBefore(nullptr, filler);
}

HRESULT BufferChain::EnumerateBuffers(IKSOBufferEnumerator** buffers) {
  if (!buffers) return E_POINTER;
  std::vector<InterfacePtr<IKSOBuffer>> snapshot;
  // The enumerator gets its own list of references, so later changes to the nodes do not disturb a
  // walk in progress.
  for (KSOBufferNode* node = head_; node; node = node->next) snapshot.push_back(node->buffer);
  return ArrayEnumerator<IKSOBufferEnumerator, IKSOBuffer>::Create(std::move(snapshot), buffers);
}

HRESULT BufferChain::PrependBuffer(IKSOBuffer* buffer, ULONG offset, ULONG length) {
  if (!buffer) return KSO_E_WRONGSTATE;
  InterfacePtr<IKSOBuffer> node;
  const HRESULT hr = MakeNodeBuffer(buffer, offset, length, node);
  return FAILED(hr) ? hr : InsertAfter(nullptr, node);
}

HRESULT BufferChain::AppendBuffer(IKSOBuffer* buffer, ULONG offset, ULONG length) {
  if (!buffer) return KSO_E_WRONGSTATE;
  InterfacePtr<IKSOBuffer> node;
  const HRESULT hr = MakeNodeBuffer(buffer, offset, length, node);
  return FAILED(hr) ? hr : InsertBefore(nullptr, node);
}

HRESULT BufferChain::NodeAtPosition(IKSOBuffer* buffer, ULONG offset, ULONG length, ULONG position,
                                    InterfacePtr<IKSOBuffer>& node, KSOBufferNode** at) {
  if (!buffer) return KSO_E_WRONGSTATE;
  HRESULT hr = MakeNodeBuffer(buffer, offset, length, node);
  const ULONG size = GetSize();
  // A position past the end is first reached with filler: for a 5-byte chain and position 8, 3
  // bytes are appended, and the split then yields null, the end.
  if (SUCCEEDED(hr) && position > size) hr = AppendFiller(position - size);
  return FAILED(hr) ? hr : SplitAt(position, at);
}

HRESULT BufferChain::InsertBuffer(IKSOBuffer* buffer, ULONG offset, ULONG length, ULONG position) {
  InterfacePtr<IKSOBuffer> node;
  KSOBufferNode* at = nullptr;
  const HRESULT hr = NodeAtPosition(buffer, offset, length, position, node, &at);
  return FAILED(hr) ? hr : InsertBefore(at, node);
}

HRESULT BufferChain::ReplaceBytes(IKSOBuffer* buffer, ULONG offset, ULONG length, ULONG position) {
  InterfacePtr<IKSOBuffer> node;
  KSOBufferNode* first = nullptr;
  KSOBufferNode* after = nullptr;
  HRESULT hr = NodeAtPosition(buffer, offset, length, position, node, &first);
  // This split keeps `first` valid, because the front part stays in the existing node. In a single
  // 10-byte node, position 3 and length 4 leave `first` on bytes 3 to 6 and `after` on bytes 7 to
  // 9.
  if (SUCCEEDED(hr)) hr = SplitAt(ClampedEnd(position, length), &after);
  if (FAILED(hr)) return hr;
  while (first && first != after) {
    KSOBufferNode* next = first->next;
    Remove(first);
    first = next;
  }
  return InsertBefore(after, node);
}

HRESULT BufferChain::GetContiguous(ULONG position, ULONG length, BYTE** data, ULONG* dataLength) {
  if (!data || !dataLength) return E_POINTER;
  *data = nullptr;
  *dataLength = 0;
  KSOBufferNode* node = nullptr;
  ULONG nodeSize = 0;
  ULONG before = 0;
  FindPosition(position, &node, &nodeSize, &before);
  // Nothing lies at or past the end: the call succeeds with null data and length 0.
  if (!node) return S_OK;
  // A range reaching past the end covers what the chain holds.
  const ULONG available = GetSize() - position;
  if (length > available) length = available;
  const ULONG within = position - before;
  // A span inside one node is handed out in place, without copying.
  if (length <= nodeSize - within) {
    *data = node->buffer->GetBuffer() + within;
    *dataLength = length;
    return S_OK;
  }
  InterfacePtr<IKSOBuffer> joined;
  HRESULT hr = makeBuffer_(length, joined.Receive());
  if (FAILED(hr)) return hr;
  // The bytes must be gathered before ReplaceBytes removes the nodes they come from. For nodes of
  // 4 and 6 bytes, position 2 and length 5 leave nodes of 2, 5 and 3.
  CopyBufferBytes(joined->GetBuffer(), static_cast<IKSOBuffer*>(this), position, length);
  hr = ReplaceBytes(joined.Get(), 0, length, position);
  if (FAILED(hr)) return hr;
  *data = joined->GetBuffer();
  *dataLength = length;
  return S_OK;
}

// Null means either a failure or a position at or past the end; use GetContiguous to tell them
// apart.
BYTE* BufferChain::GetData(ULONG position, ULONG length) {
  BYTE* data = nullptr;
  ULONG dataLength = 0;
  return SUCCEEDED(GetContiguous(position, length, &data, &dataLength)) ? data : nullptr;
}

HRESULT BufferChain::Get(BYTE** data, ULONG* length) {
  return GetContiguous(0, KSO_TO_END, data, length);
}

HRESULT BufferChain::Set(const BYTE* data, ULONG length) {
  if (!data && length > 0) return E_POINTER;
  InterfacePtr<IKSOBuffer> bytes;
  const HRESULT hr = makeBuffer_(length, bytes.Receive());
  if (FAILED(hr)) return hr;
  if (length > 0) std::memcpy(bytes->GetBuffer(), data, length);
  // Overwrites from the front and keeps what lies beyond: setting 4 bytes in a 10-byte chain
  // leaves the last 6 in place.
  return ReplaceBytes(bytes.Get(), 0, length, 0);
}

HRESULT BufferChain::SetSize(ULONG length) {
  const ULONG size = GetSize();
  // An equal length asks for a filler of 0 bytes, which does nothing.
  if (length >= size) return AppendFiller(length - size);
  KSOBufferNode* cut = nullptr;
  const HRESULT hr = SplitAt(length, &cut);
  if (FAILED(hr)) return hr;
  while (cut) {
    KSOBufferNode* next = cut->next;
    Remove(cut);
    cut = next;
  }
  return S_OK;
}

ULONG BufferChain::GetSize() {
  ULONG size = 0;
  for (KSOBufferNode* node = head_; node; node = node->next) size += node->buffer->GetSize();
  return size;
}

BYTE* BufferChain::GetBuffer() {
  return GetData(0, KSO_TO_END);
}
