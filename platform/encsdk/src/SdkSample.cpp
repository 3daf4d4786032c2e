/*
 * Serves samples as byte vectors whose capacity is fixed at creation, while the size in use can
 * move within it.
 */
#include "SdkSample.h"

#include <cstring>

InterfacePtr<IPrefilterSample> SdkSample::Create(const BYTE* data, ULONG capacity) {
  InterfacePtr<IPrefilterSample> sample = MakeRef<IPrefilterSample, SdkSample>(capacity);
  BYTE* bytes = nullptr;
  // Reads `capacity` bytes from `data`; without data the vector's zeroes stay.
  if (sample.IsSet() && data && SUCCEEDED(sample->GetBuffer(&bytes))) std::memcpy(bytes, data, capacity);
  return sample;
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
  // The bound is the capacity, so a sample cut from 100 to 40 bytes can grow back to 100.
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
