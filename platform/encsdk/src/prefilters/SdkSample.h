#pragma once
// The samples the SDK hands a prefilter, and the allocator that makes them.
// An allocator keeps the buffers of a few samples that were let go and fills
// them again, as a real allocator does: a frame then costs no fresh
// allocation of its size.
#include <memory>
#include <mutex>
#include <vector>

#include "foundation/RefObject.h"
#include "prefilter/PrefilterSdk.h"

// The buffers samples give back when released; shared by the allocator and
// its samples, since a sample may outlive its allocator.
class SampleBufferPool {
 public:
  static constexpr size_t kKept = 4;

  // A buffer of `size` bytes, reused when one was given back.
  std::vector<BYTE> Take(ULONG size);
  void GiveBack(std::vector<BYTE> bytes);

 private:
  std::mutex lock_;
  std::vector<std::vector<BYTE>> free_;
};

class SdkSample final : public RefObject<IPrefilterSample> {
 public:
  // A sample of `capacity` bytes, all in use, holding a copy of `data` when
  // given; its buffer comes from and goes back to `pool` when there is one.
  static InterfacePtr<IPrefilterSample> Create(const BYTE* data, ULONG capacity,
                                               std::shared_ptr<SampleBufferPool> pool = nullptr);

  SdkSample(std::vector<BYTE> bytes, std::shared_ptr<SampleBufferPool> pool);
  ~SdkSample() override;

  HRESULT STDMETHODCALLTYPE GetBuffer(BYTE** data) override;
  HRESULT STDMETHODCALLTYPE GetSize(ULONG* size) override;
  HRESULT STDMETHODCALLTYPE SetSize(ULONG size) override;
  HRESULT STDMETHODCALLTYPE GetFlags(ULONG* flags) override;
  HRESULT STDMETHODCALLTYPE SetFlags(ULONG flags) override;

 private:
  std::vector<BYTE> bytes_;
  ULONG size_;
  ULONG flags_ = 0;
  std::shared_ptr<SampleBufferPool> pool_;
};

class SdkSampleAllocator final : public RefObject<IPrefilterSampleAllocator> {
 public:
  // New samples are empty: the filter asks for them only to end the stream.
  HRESULT STDMETHODCALLTYPE GetSample(IPrefilterSample** sample) override;

  // A sample of `size` bytes, all in use, for the caller to fill.
  InterfacePtr<IPrefilterSample> NewSample(ULONG size);

 private:
  std::shared_ptr<SampleBufferPool> pool_ = std::make_shared<SampleBufferPool>();
};
