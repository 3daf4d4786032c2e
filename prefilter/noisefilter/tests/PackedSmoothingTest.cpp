// The vector packed path against the scalar one: the same bytes, padding
// included, over sequences of frames so that the history takes part.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "NoisyVideo.h"
#include "noisefilter/NoiseReductionKernel.h"
#include "noisefilter/PackedSmoothing.h"

namespace {

struct FrameSize {
  unsigned width, height, lumaPitch, chromaPitch;
};

// Widths that are not multiples of 8 end in a partial group; a chroma pitch
// that is not a multiple of 8 sends chroma down the plain path. The wider
// ones hold several whole vectors of each width and groups past the last.
constexpr FrameSize kSizes[] = {{8, 8, 8, 8},       {12, 8, 16, 8},    {20, 12, 24, 16}, {36, 16, 40, 24},
                                {44, 20, 48, 24},   {64, 8, 64, 32},   {100, 12, 104, 56}, {24, 8, 24, 12},
                                {16, 16, 32, 16},   {128, 8, 128, 64}, {228, 12, 232, 120}};

std::vector<NoiseKernelParams> ParameterRecords() {
  std::vector<NoiseKernelParams> records = {
      {1, 1, 1, 1, 15, 6, 256, 6, 12, 20},       // the defaults
      {1, 1, 1, 0, 0, 0, 0, 0, 0, 0},            // every group smoothed, no neighbour in range
      {1, 0, 1, 1, 255, 255, 255, 255, 255, 255},  // no group smoothed, every blend 3:5
      {1, 1, 0, 1, 256, 256, 256, 256, 256, 256},  // 256 acts as 0
      {0, 1, 1, 1, 40, 2, 100, 20, 10, 30},      // limits out of order
  };
  std::mt19937 rng(4242);
  std::uniform_int_distribution<uint32_t> threshold(0, 300);
  for (int i = 0; i < 4; ++i) {
    records.push_back({1, 1, 1, 1, threshold(rng), threshold(rng) % 20, threshold(rng), threshold(rng) % 40,
                       threshold(rng) % 40, threshold(rng) % 60});
  }
  return records;
}

// The vector implementations this processor runs; each one it cannot run is
// named in the output, and the test is marked skipped when none can run.
std::vector<std::pair<const char*, PackedSmoothFn>> VectorSmoothers() {
  const ProcessorFeatures features = DetectProcessorFeatures();
  const struct {
    const char* name;
    bool runs;
    PackedSmoothFn smoother;
  } paths[] = {{"SSE2", features.sse2, &SmoothPackedSse2},
               {"AVX2", features.avx2, &SmoothPackedAvx2},
               {"AVX-512", features.avx512, &SmoothPackedAvx512}};
  std::vector<std::pair<const char*, PackedSmoothFn>> smoothers;
  for (const auto& path : paths) {
    if (path.runs) {
      smoothers.emplace_back(path.name, path.smoother);
    } else {
      std::printf("[ SKIPPED  ] the %s path: this processor or system does not offer it\n", path.name);
      ::testing::Test::RecordProperty(std::string("skipped_") + path.name, "not offered here");
    }
  }
  return smoothers;
}

std::string Describe(const FrameSize& size, const NoiseKernelParams& p) {
  char text[160];
  std::snprintf(text, sizeof text, "%ux%u pitches %u/%u, range %u minDiff %u limits %u/%u/%u", size.width,
                size.height, size.lumaPitch, size.chromaPitch, p.medianRange, p.medianMinDiff, p.blendLimit1,
                p.blendLimit2, p.blendLimit3);
  return text;
}

TEST(PackedSmoothingTest, VectorPlaneMatchesScalarPlane) {
  const auto smoothers = VectorSmoothers();
  if (smoothers.empty()) GTEST_SKIP() << "no vector path runs here";
  for (const auto& [name, smoother] : smoothers) {
  std::mt19937 rng(77);
  for (const FrameSize& size : kSizes) {
    for (const NoiseKernelParams& params : ParameterRecords()) {
      const PackedThresholds thresholds = PackedThresholds::From(params);
      const size_t bytes = static_cast<size_t>(size.lumaPitch) * size.height;
      std::vector<uint8_t> scalarHistory(bytes), vectorHistory(bytes);
      std::uniform_int_distribution<int> noise(-10, 10), spike(0, 255), pick(0, 15);
      std::vector<uint8_t> input(bytes);
      for (int frameNumber = 0; frameNumber < 6; ++frameNumber) {
        // A drifting picture with small noise and a few spikes.
        for (size_t i = 0; i < bytes; ++i) {
          const int value = pick(rng) == 0 ? spike(rng) : input[i] + noise(rng) + (frameNumber == 0 ? 120 : 0);
          input[i] = static_cast<uint8_t>(std::clamp(value, 0, 255));
        }
        std::vector<uint8_t> scalarPlane = input, vectorPlane = input;
        const bool startPass = frameNumber == 0 || frameNumber == 3;
        SmoothPackedScalar({scalarPlane.data(), size.width, size.height, size.lumaPitch}, scalarHistory.data(),
                           thresholds, startPass);
        smoother({vectorPlane.data(), size.width, size.height, size.lumaPitch}, vectorHistory.data(), thresholds,
                 startPass);
        ASSERT_EQ(vectorPlane, scalarPlane) << name << ", " << Describe(size, params) << ", frame " << frameNumber;
        ASSERT_EQ(vectorHistory, scalarHistory) << name << ", " << Describe(size, params) << ", frame " << frameNumber;
        if (startPass) scalarHistory = vectorHistory = scalarPlane;
      }
    }
  }
  }
}

TEST(PackedSmoothingTest, VectorKernelMatchesScalarKernelInEveryModeSet) {
  const auto smoothers = VectorSmoothers();
  if (smoothers.empty()) GTEST_SKIP() << "no vector path runs here";
  for (const auto& [name, smoother] : smoothers) {
  for (const FrameSize& size : kSizes) {
    for (const NoiseKernelParams& params : ParameterRecords()) {
      for (unsigned modes = 1; modes <= 7; ++modes) {
        NoiseReductionKernel scalar(true, &SmoothPackedScalar), vector(true, smoother);
        for (NoiseReductionKernel* kernel : {&scalar, &vector}) {
          kernel->SetParams(params);
          kernel->Reset(size.width, size.height);
          kernel->SetEnabled(1);
          kernel->SetModes(modes);
        }
        for (int noise : {3, 40}) {
          const NoisyVideo video(modes * 31 + size.width, noise);
          for (unsigned index = 0; index < 4; ++index) {
            TestFrame scalarFrame(size.width, size.height, size.lumaPitch, size.chromaPitch);
            video.Render(index, scalarFrame);
            TestFrame vectorFrame = scalarFrame;
            const FrameView s = scalarFrame.View(), v = vectorFrame.View();
            ASSERT_EQ(scalar.ProcessFrame(s.y, s.cb, s.cr, s.lumaPitch, s.chromaPitch, s.width, s.height), 1);
            ASSERT_EQ(vector.ProcessFrame(v.y, v.cb, v.cr, v.lumaPitch, v.chromaPitch, v.width, v.height), 1);
            ASSERT_EQ(vectorFrame.Bytes(), scalarFrame.Bytes())
                << name << ", " << Describe(size, params) << ", modes " << modes << ", noise " << noise
                << ", frame " << index;
          }
        }
      }
    }
  }
  }
}

}  // namespace
