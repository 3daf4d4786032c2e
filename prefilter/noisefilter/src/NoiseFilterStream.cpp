/*
 * Filters samples in place with a noise reduction kernel and hands them to the sink. StartStream
 * checks the frame size, enables the kernel and gives it the chosen modes; before that the kernel
 * is off by default and leaves frames as they are. An end-of-stream sample is not forwarded
 * itself: a fresh, empty one from the allocator takes its place.
 */
#include "prefilter/NoiseFilterStream.h"

#include <new>

#include "noisefilter/ProcessorFeatures.h"

NoiseFilterStream::NoiseFilterStream()
    : kernel_(new (std::nothrow) NoiseReductionKernel(DetectProcessorFeatures().mmx)),
      modes_(kernel_ ? kernel_->GetDefaultModes() : 3) {}

NoiseFilterStream::~NoiseFilterStream() = default;

HRESULT NoiseFilterStream::StartStream() {
  if (!kernel_) return E_FAIL;
  if (!kernel_->Reset(width_, height_)) {
    // Without its kernel, a later start fails as well, and Filter lets samples through unchanged.
    kernel_.reset();
    return E_FAIL;
  }
  kernel_->SetEnabled(1);
  kernel_->SetModes(modes_);  // refuses 0: "off" keeps the modes the kernel had
  return S_OK;
}

HRESULT NoiseFilterStream::ProcessSample(IPrefilterSample* sample) {
  if (endOfStreamSent_) return S_OK;
  if (!sample) return E_POINTER;
  ULONG flags = 0, size = 0;
  HRESULT hr = sample->GetFlags(&flags);
  if (FAILED(hr)) return hr;
  if (flags & kSampleEndOfStream) return EndStream();
  hr = sample->GetSize(&size);
  if (FAILED(hr)) return hr;
  if (size == 0) return S_OK;
  if (enabled_) {
    hr = Filter(sample, size);
    if (FAILED(hr)) return hr;
  }
  return PassOn(sample);
}

HRESULT NoiseFilterStream::EndStream() {
  // Set before anything can fail, so a failed end is not retried and later samples are dropped
  // with S_OK.
  endOfStreamSent_ = true;
  if (!allocator_.IsSet() || !sink_.IsSet()) return E_FAIL;
  InterfacePtr<IPrefilterSample> end;
  HRESULT hr = allocator_->GetSample(end.Receive());
  if (FAILED(hr)) return hr;
  if (!end.IsSet()) return E_FAIL;
  end->SetSize(0);
  end->SetFlags(kSampleEndOfStream);
  return sink_->Receive(end.Get());
}

// Passes the sample on unfiltered when there is no kernel or the sample is
// too short for its frame, rather than reading past its buffer.
HRESULT NoiseFilterStream::Filter(IPrefilterSample* sample, ULONG size) {
  if (!kernel_) return S_OK;
  // The 1ull makes the products 64-bit. A 720 by 480 frame needs 345600 luma bytes and twice 86400
  // for chroma, 518400 in all.
  const unsigned long long luma = 1ull * width_ * height_;
  const unsigned long long chroma = 1ull * (width_ / 2) * (height_ / 2);
  const unsigned long long needed = luma + 2 * chroma;
  if (size < needed) {
    if (!shortSampleReported_) ReportShortSample(size, needed);
    shortSampleReported_ = true;
    return S_OK;
  }
  BYTE* data = nullptr;
  HRESULT hr = sample->GetBuffer(&data);
  if (FAILED(hr)) return hr;
  if (!data) return E_POINTER;
  uint8_t* cb = data + luma;
  uint8_t* cr = cb + chroma;
  if (!kernel_->ProcessFrame(data, cb, cr, width_, width_ / 2, width_, height_)) return E_FAIL;
  return S_OK;
}

HRESULT NoiseFilterStream::PassOn(IPrefilterSample* sample) {
  if (!sink_.IsSet()) return E_FAIL;
  return sink_->Receive(sample);
}
