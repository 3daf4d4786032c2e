#pragma once
// The reference-counted byte buffer behind IKSOBuffer. Up to 15 bytes live in
// the object itself; longer contents live in a block of the buffer allocator.
// The size may only change while one reference is held: a shared buffer is
// read-only (0x80040009).
#include <cstddef>

#include "foundation/RefCountedObject.h"
#include "interfaces/Buffer.h"

class ByteBuffer final : public RefCountedObject<IKSOBuffer> {
 public:
  static constexpr ULONG kInlineCapacity = 15;

  // A new buffer of `size` bytes (not cleared), handed out with one reference.
  static HRESULT Create(ULONG size, IKSOBuffer** out);
  // The same holding a copy of `data`.
  static HRESULT CreateCopy(const BYTE* data, ULONG size, IKSOBuffer** out);

  ByteBuffer();

  HRESULT STDMETHODCALLTYPE Get(BYTE** data, ULONG* length) override;
  HRESULT STDMETHODCALLTYPE Set(const BYTE* data, ULONG length) override;
  HRESULT STDMETHODCALLTYPE SetSize(ULONG length) override;
  ULONG STDMETHODCALLTYPE GetSize() override;
  BYTE* STDMETHODCALLTYPE GetBuffer() override;

  bool IsInline() const { return storage_.bytes[kModeByte] != kHeapMode; }

 private:
  static constexpr std::size_t kModeByte = 15;
  static constexpr unsigned char kHeapMode = 0xEE;

  ~ByteBuffer() override;

  HRESULT Resize(ULONG length, bool keep);
  void FreeBlock();

  // The storage area; its last byte tells the modes apart.
  union Storage {
    BYTE bytes[16];
    struct {
      BYTE* data;
      ULONG length;
      BYTE ownsData;
    } heap;
  } storage_;
};

#if defined(_WIN64)
static_assert(sizeof(ByteBuffer) == 32, "table, count and the 16-byte storage area");
#else
static_assert(sizeof(ByteBuffer) == 24, "table, count and the 16-byte storage area");
#endif
