#pragma once
// The editor's byte buffer: the shared buffer object over storage of its own.
// Up to 16 bytes live in the object; the buffer keeps a capacity, so it only
// moves its bytes when they outgrow it, and may show bytes its caller owns.
#include <windows.h>

#include "foundation/BasicByteBuffer.h"

namespace editor {

class BufferStorage {
 public:
  static constexpr ULONG kInlineCapacity = 16;

  BufferStorage() = default;
  // Shows `size` bytes the caller owns and keeps alive; they are never freed.
  BufferStorage(BYTE* data, ULONG size) : data_(data), size_(size), capacity_(size) {}
  ~BufferStorage() { Free(); }
  BufferStorage(const BufferStorage&) = delete;
  BufferStorage& operator=(const BufferStorage&) = delete;

  BYTE* Data() { return data_; }
  ULONG Size() const { return size_; }
  // Beyond the capacity the bytes move (to the inline room while they fit),
  // the old ones copied when `keep`; within it only the size changes.
  HRESULT Resize(ULONG length, bool keep);

  ULONG Capacity() const { return capacity_; }
  bool IsInline() const { return data_ == inline_; }

 private:
  void Free();

  BYTE* data_ = nullptr;
  ULONG size_ = 0;
  ULONG capacity_ = 0;
  // Whether the block came from the heap rather than the buffer allocator,
  // so a block never goes to an allocator that did not give it.
  bool fromHeap_ = false;
  bool owned_ = false;
  BYTE inline_[kInlineCapacity] = {};
};

class ByteBuffer final : public BasicByteBuffer<ByteBuffer, BufferStorage> {
 public:
  static constexpr ULONG kInlineCapacity = BufferStorage::kInlineCapacity;

  ByteBuffer() = default;
  // Over `size` bytes the caller owns and keeps alive while the buffer shows them.
  ByteBuffer(BYTE* data, ULONG size) : BasicByteBuffer(data, size) {}

  ULONG Capacity() const { return storage_.Capacity(); }
  bool IsInline() const { return storage_.IsInline(); }

 private:
  ~ByteBuffer() override = default;
};

}  // namespace editor
