#pragma once
// The frame-processing side of the noise-reduction prefilter: owns the
// kernel, starts it for each stream and runs every I420 sample through it
// before passing the sample downstream.
#include <memory>

#include "core/com/InterfacePtr.h"
#include "noisefilter/NoiseReductionKernel.h"
#include "prefilter/PrefilterSdk.h"

class NoiseFilterStream {
 public:
  // Tests the processor for the kernel's packed path; without memory for a
  // kernel the stream has none and refuses to start.
  NoiseFilterStream();
  virtual ~NoiseFilterStream();
  NoiseFilterStream(const NoiseFilterStream&) = delete;
  NoiseFilterStream& operator=(const NoiseFilterStream&) = delete;

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Enabled() const { return enabled_; }
  // Kernel mode bits; 0 leaves the kernel its modes at the next start.
  void SetModes(unsigned modes) { modes_ = modes; }
  unsigned Modes() const { return modes_; }
  void SetFrameSize(unsigned width, unsigned height) {
    width_ = width;
    height_ = height;
  }
  unsigned FrameWidth() const { return width_; }
  unsigned FrameHeight() const { return height_; }
  bool HasKernel() const { return kernel_ != nullptr; }

  void SetSink(IPrefilterSampleReceiver* sink) { sink_ = InterfacePtr<IPrefilterSampleReceiver>(sink); }
  void SetAllocator(IPrefilterSampleAllocator* allocator) {
    allocator_ = InterfacePtr<IPrefilterSampleAllocator>(allocator);
  }

  // E_FAIL without a kernel, or when the kernel refuses the frame size, which
  // costs the stream its kernel.
  HRESULT StartStream();
  HRESULT ProcessSample(IPrefilterSample* sample);

 protected:
  // Told once per stream object of the first sample too short for its frame.
  virtual void ReportShortSample(unsigned long size, unsigned long long needed) {}

 private:
  HRESULT EndStream();
  HRESULT Filter(IPrefilterSample* sample, ULONG size);
  HRESULT PassOn(IPrefilterSample* sample);

  std::unique_ptr<NoiseReductionKernel> kernel_;
  bool enabled_ = true;
  unsigned modes_;
  unsigned width_ = 0;
  unsigned height_ = 0;
  InterfacePtr<IPrefilterSampleAllocator> allocator_;
  InterfacePtr<IPrefilterSampleReceiver> sink_;
  bool endOfStreamSent_ = false;
  bool shortSampleReported_ = false;
};
