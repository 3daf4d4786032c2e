#pragma once
// A read-only buffer over a mapped view of a file; the view is unmapped when
// the buffer is destroyed or mapped again.
#include <cstdint>

#include "foundation/RefCountedObject.h"
#include "interfaces/Buffer.h"

class MappedView final : public RefCountedObject<IKSOBuffer> {
 public:
  MappedView() = default;

  // Maps `length` bytes of the mapping from `position` on (FILE_MAP_READ).
  HRESULT Map(HANDLE mapping, uint64_t position, unsigned length);

  HRESULT STDMETHODCALLTYPE Get(BYTE** data, ULONG* length) override;
  // The view is read-only: its bytes and size cannot be set (0x80040009).
  HRESULT STDMETHODCALLTYPE Set(const BYTE* data, ULONG length) override;
  HRESULT STDMETHODCALLTYPE SetSize(ULONG length) override;
  ULONG STDMETHODCALLTYPE GetSize() override { return length_; }
  BYTE* STDMETHODCALLTYPE GetBuffer() override;

  // The system's allocation granularity, asked once.
  static DWORD Granularity();

 private:
  ~MappedView() override { Unmap(); }
  void Unmap();

  BYTE* base_ = nullptr;
  unsigned offset_ = 0;
  unsigned length_ = 0;
};
