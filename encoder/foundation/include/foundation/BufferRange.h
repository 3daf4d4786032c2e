#pragma once
// A buffer that shows `length` bytes of another buffer from `offset` on. It
// holds one reference on the buffer it shows.
#include "core/InterfacePtr.h"
#include "foundation/RefCountedObject.h"
#include "interfaces/Buffer.h"

class BufferRange final : public RefCountedObject<IKSOBuffer> {
 public:
  // A range over `buffer`, handed out with one reference. A range over a
  // range shows the underlying buffer directly.
  static HRESULT Create(IKSOBuffer* buffer, ULONG offset, ULONG length, IKSOBuffer** out);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  HRESULT STDMETHODCALLTYPE Get(BYTE** data, ULONG* length) override;
  // Sizes the range to `length` and copies the data into it.
  HRESULT STDMETHODCALLTYPE Set(const BYTE* data, ULONG length) override;
  // Sizes the shown buffer to offset + length (making one when none is shown).
  HRESULT STDMETHODCALLTYPE SetSize(ULONG length) override;
  ULONG STDMETHODCALLTYPE GetSize() override;
  BYTE* STDMETHODCALLTYPE GetBuffer() override;

 private:
  BufferRange(IKSOBuffer* buffer, ULONG offset, ULONG length);

  InterfacePtr<IKSOBuffer> shown_;
  ULONG offset_;
  ULONG length_;
};
