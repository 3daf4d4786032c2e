#pragma once
// The image-processing core of the noise-reduction prefilter: works in place
// on planar 8-bit 4:2:0 frames and keeps a copy of the previous output frame.
// Mode bits: 1 selective smoothing, 2 edge-line repair, 4 temporal coring.
#include <cstdint>
#include <memory>

#include "noisefilter/EdgeLineRepair.h"
#include "noisefilter/FrameView.h"
#include "noisefilter/NoiseKernelParams.h"
#include "noisefilter/PackedSmoothing.h"

class NoiseReductionKernel {
 public:
  // usePackedPath: the processor offers MMX, so planes whose pitch is a
  // multiple of 8 take the packed smoothing path.
  explicit NoiseReductionKernel(bool usePackedPath);
  // The same with the packed path run by the given implementation.
  NoiseReductionKernel(bool usePackedPath, PackedSmoothFn packedSmoother);
  NoiseReductionKernel(const NoiseReductionKernel&) = delete;
  NoiseReductionKernel& operator=(const NoiseReductionKernel&) = delete;

  // Switching off makes the next frame start its smoothing and history over.
  virtual int SetEnabled(int on);
  virtual int IsEnabled();
  virtual int GetDefaultEnabled();
  // 0 and values above 7 are refused (0) and keep the modes.
  virtual int SetModes(unsigned modes);
  virtual unsigned GetModes();
  virtual unsigned GetDefaultModes();
  // Thresholds above 256 are stored as 256.
  virtual void SetParams(const NoiseKernelParams& params);
  virtual void GetParams(NoiseKernelParams* params);
  virtual NoiseKernelParams* GetDefaultParams(NoiseKernelParams* params);
  // 1 on success or while switched off; 0 for unworkable pitches or sizes, or
  // when the history cannot be had.
  virtual int ProcessFrame(uint8_t* y, uint8_t* cb, uint8_t* cr, unsigned lumaPitch, unsigned chromaPitch,
                           unsigned width, unsigned height);
  // Starts the history and the edge decisions over; 0 for a size the kernel
  // cannot process (not multiples of 4, or below 8).
  virtual int Reset(unsigned width, unsigned height);
  virtual ~NoiseReductionKernel();

 private:
  struct History {
    std::unique_ptr<uint8_t[]> block;
    uint64_t size = 0;  // usable bytes from start
    uint8_t* start = nullptr;
    uint8_t* luma = nullptr;
    uint8_t* cb = nullptr;
    uint8_t* cr = nullptr;
  };

  bool EnsureHistory(const FrameView& frame);
  bool HistoryHolds(const FrameView& frame) const;
  void LayOutHistory(const FrameView& frame);
  // Answers whether the plane's result already stands in its history.
  bool Smooth(const PlaneView& plane, uint8_t* history);
  void Core(const PlaneView& plane, const uint8_t* history);

  int enabled_;
  unsigned modes_;
  NoiseKernelParams params_;
  PackedThresholds packed_;
  bool usePackedPath_;
  PackedSmoothFn packedSmooth_;
  bool historyInvalid_ = true;
  bool smoothingRestart_ = true;
  EdgeStates edges_;
  History history_;
};
