#pragma once
// The reference-counted byte buffer behind IKSOBuffer. Up to 15 bytes live in
// the object itself; longer contents live in a block of the buffer allocator.
// The size may only change while one reference is held: a shared buffer is
// read-only (0x80040009).
#include <cstddef>

#include "foundation/BasicByteBuffer.h"

// 16 bytes that hold either up to 15 bytes and their count in the last byte,
// or a block's pointer, length and ownership, the last byte then 0xEE.
class PackedBufferStorage {
 public:
  static constexpr ULONG kInlineCapacity = 15;

  PackedBufferStorage();
  ~PackedBufferStorage();
  PackedBufferStorage(const PackedBufferStorage&) = delete;
  PackedBufferStorage& operator=(const PackedBufferStorage&) = delete;

  BYTE* Data() { return IsInline() ? storage_.bytes : storage_.heap.data; }
  ULONG Size() const { return IsInline() ? storage_.bytes[kModeByte] : storage_.heap.length; }
  HRESULT Resize(ULONG length, bool keep);
  bool IsInline() const { return storage_.bytes[kModeByte] != kHeapMode; }

 private:
  static constexpr std::size_t kModeByte = 15;
  static constexpr unsigned char kHeapMode = 0xEE;

  void FreeBlock();

  union Storage {
    BYTE bytes[16];
    struct {
      BYTE* data;
      ULONG length;
      BYTE ownsData;
    } heap;
  } storage_;
};

class ByteBuffer final : public BasicByteBuffer<ByteBuffer, PackedBufferStorage> {
 public:
  static constexpr ULONG kInlineCapacity = PackedBufferStorage::kInlineCapacity;

  ByteBuffer() = default;

  bool IsInline() const { return storage_.IsInline(); }

 private:
  ~ByteBuffer() override = default;
};

#if defined(_WIN64)
static_assert(sizeof(ByteBuffer) == 32, "table, count and the 16-byte storage area");
#else
static_assert(sizeof(ByteBuffer) == 24, "table, count and the 16-byte storage area");
#endif
