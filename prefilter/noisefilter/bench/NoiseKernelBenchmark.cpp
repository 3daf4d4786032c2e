// Runs the noise-reduction kernel alone, on one thread, over generated noisy
// 4:2:0 video and prints frames and megapixels per second for each smoothing
// path and each mode set: by the clock, and by the processor time the thread
// got (which other work on a busy machine does not lower; copying each frame
// in counts there too). Usage: noisefilter_benchmark [seconds per run]
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "NoisyVideo.h"
#include "core/util/ThreadTime.h"
#include "noisefilter/NoiseReductionKernel.h"
#include "noisefilter/ProcessorFeatures.h"

namespace {

constexpr unsigned kClipFrames = 16;

struct Path {
  const char* name;
  bool packed;
  PackedSmoothFn smoother;
};

struct Size {
  unsigned width, height;
};

double RunOne(const Path& path, unsigned modes, const std::vector<TestFrame>& clip, double seconds,
              unsigned* framesRun, double* threadSeconds) {
  NoiseReductionKernel kernel(path.packed, path.smoother);
  const TestFrame& first = clip.front();
  kernel.Reset(first.Width(), first.Height());
  kernel.SetEnabled(1);
  kernel.SetModes(modes);
  TestFrame work = first;
  using Clock = std::chrono::steady_clock;
  Clock::duration busy{};
  unsigned frames = 0;
  double threadStart = 0;
  // The first frame allocates the history; it is not timed.
  while (frames == 0 || std::chrono::duration<double>(busy).count() < seconds) {
    std::memcpy(work.Bytes().data(), clip[frames % kClipFrames].Bytes().data(), work.Bytes().size());
    FrameView view = work.View();
    const Clock::time_point start = Clock::now();
    if (!kernel.ProcessFrame(view.y, view.cb, view.cr, view.lumaPitch, view.chromaPitch, view.width, view.height)) {
      std::fprintf(stderr, "frame refused\n");
      std::exit(1);
    }
    if (frames++ > 0) busy += Clock::now() - start;
    if (frames == 1) threadStart = ThreadProcessorSeconds();
  }
  *threadSeconds = ThreadProcessorSeconds() - threadStart;
  *framesRun = frames - 1;
  return std::chrono::duration<double>(busy).count();
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
  const ProcessorFeatures features = DetectProcessorFeatures();
  std::vector<Path> paths = {{"plain", false, &SmoothPackedScalar}, {"packed-scalar", true, &SmoothPackedScalar}};
  if (features.sse2) paths.push_back({"packed-sse2", true, &SmoothPackedSse2});
  if (features.avx2) paths.push_back({"packed-avx2", true, &SmoothPackedAvx2});
  if (features.avx512) paths.push_back({"packed-avx512", true, &SmoothPackedAvx512});
  const Size sizes[] = {{640, 480}, {1920, 1080}};
  const NoisyVideo video(20261212, 12);

  std::printf("%-14s %-10s %5s %10s %10s %10s\n", "path", "size", "modes", "fps", "Mpixel/s", "cpu fps");
  for (const Size& size : sizes) {
    std::vector<TestFrame> clip;
    for (unsigned i = 0; i < kClipFrames; ++i) {
      clip.emplace_back(size.width, size.height, size.width, size.width / 2);
      video.Render(i, clip.back());
    }
    for (const Path& path : paths) {
      for (unsigned modes = 1; modes <= 7; ++modes) {
        unsigned frames = 0;
        double threadSeconds = 0;
        const double busy = RunOne(path, modes, clip, seconds, &frames, &threadSeconds);
        const double fps = frames / busy;
        char sizeText[16];
        std::snprintf(sizeText, sizeof sizeText, "%ux%u", size.width, size.height);
        std::printf("%-14s %-10s %5u %10.1f %10.1f %10.1f\n", path.name, sizeText, modes, fps,
                    fps * size.width * size.height / 1e6, threadSeconds > 0 ? frames / threadSeconds : 0.0);
        std::fflush(stdout);
      }
    }
  }
  return 0;
}
