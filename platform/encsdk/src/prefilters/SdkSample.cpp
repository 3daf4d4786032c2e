/*
 * Makes byte samples and recycles their buffers. An allocator's samples draw a buffer from its
 * pool and return it when they are destroyed; the shared pointer in each sample keeps the pool
 * alive until then. A mutex guards the pool's list, so samples may be released on different
 * threads, but a sample's own fields have no lock.
 */
#include "prefilters/SdkSample.h"

#include <cstring>
#include <utility>

std::vector<BYTE> SampleBufferPool::Take(ULONG size) {
  std::vector<BYTE> bytes;
  {
    const std::lock_guard<std::mutex> hold(lock_);
    if (!free_.empty()) {
      bytes = std::move(free_.back());
      free_.pop_back();
    }
  }
  // Only bytes added by growth are zeroed; a reused buffer still holds old contents up to its
  // former size, so whoever takes one has to fill it.
  bytes.resize(size);
  return bytes;
}

void SampleBufferPool::GiveBack(std::vector<BYTE> bytes) {
  if (bytes.capacity() == 0) return;
  const std::lock_guard<std::mutex> hold(lock_);
  // Once kKept buffers are waiting, a further one is simply freed, which bounds the memory an idle
  // pool holds.
  if (free_.size() < kKept) free_.push_back(std::move(bytes));
}

InterfacePtr<IPrefilterSample> SdkSample::Create(const BYTE* data, ULONG capacity,
                                                 std::shared_ptr<SampleBufferPool> pool) {
  std::vector<BYTE> bytes = pool ? pool->Take(capacity) : std::vector<BYTE>(capacity);
  if (data && capacity) std::memcpy(bytes.data(), data, capacity);
  return MakeRef<IPrefilterSample, SdkSample>(std::move(bytes), std::move(pool));
}

SdkSample::SdkSample(std::vector<BYTE> bytes, std::shared_ptr<SampleBufferPool> pool)
    : bytes_(std::move(bytes)), size_(static_cast<ULONG>(bytes_.size())), pool_(std::move(pool)) {}

SdkSample::~SdkSample() {
  if (pool_) pool_->GiveBack(std::move(bytes_));
}

HRESULT SdkSample::GetBuffer(BYTE** data) {
  if (!data) return E_POINTER;
  *data = bytes_.data();
  return S_OK;
}

HRESULT SdkSample::GetSize(ULONG* size) {
  if (!size) return E_POINTER;
  *size = size_;
  return S_OK;
}

HRESULT SdkSample::SetSize(ULONG size) {
  // The limit is the size at creation, not the current one: a 100-byte sample cut to 40 can grow
  // back to 100, but 101 is refused.
  if (size > bytes_.size()) return E_INVALIDARG;
  size_ = size;
  return S_OK;
}

HRESULT SdkSample::GetFlags(ULONG* flags) {
  if (!flags) return E_POINTER;
  *flags = flags_;
  return S_OK;
}

HRESULT SdkSample::SetFlags(ULONG flags) {
  flags_ = flags;
  return S_OK;
}

HRESULT SdkSampleAllocator::GetSample(IPrefilterSample** sample) {
  return HandOut(SdkSample::Create(nullptr, 0), sample);
}

InterfacePtr<IPrefilterSample> SdkSampleAllocator::NewSample(ULONG size) {
  return SdkSample::Create(nullptr, size, pool_);
}
