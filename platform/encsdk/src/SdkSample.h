#pragma once
// The samples the SDK hands a prefilter, and the allocator that makes them.
#include <vector>

#include "foundation/RefObject.h"
#include "prefilter/PrefilterSdk.h"

class SdkSample final : public RefObject<IPrefilterSample> {
 public:
  // A sample of `capacity` bytes, all in use, holding a copy of `data` when given.
  static InterfacePtr<IPrefilterSample> Create(const BYTE* data, ULONG capacity);

  explicit SdkSample(ULONG capacity) : bytes_(capacity), size_(capacity) {}

  HRESULT STDMETHODCALLTYPE GetBuffer(BYTE** data) override;
  HRESULT STDMETHODCALLTYPE GetSize(ULONG* size) override;
  HRESULT STDMETHODCALLTYPE SetSize(ULONG size) override;
  HRESULT STDMETHODCALLTYPE GetFlags(ULONG* flags) override;
  HRESULT STDMETHODCALLTYPE SetFlags(ULONG flags) override;

 private:
  std::vector<BYTE> bytes_;
  ULONG size_;
  ULONG flags_ = 0;
};

class SdkSampleAllocator final : public RefObject<IPrefilterSampleAllocator> {
 public:
  // New samples are empty: the filter asks for them only to end the stream.
  HRESULT STDMETHODCALLTYPE GetSample(IPrefilterSample** sample) override;
};
