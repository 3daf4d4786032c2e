// Runs the kernel alone and nrfilter end to end (output to NUL) over the same
// generated 1080p frames, in turns for a few rounds, and prints each one's
// rate in every round, the median and spread of both rates and of the
// rounds' ratios, and the median ratio against the bar of 0.8.
// Each rate is of the frames after the first 16, timed inside one run: the
// kernel's by the clock around each frame, nrfilter's by its own report
// (--timing) from its 16th frame written to its last. The first frames make
// the buffers (the kernel's history; nrfilter's samples too), which costs the
// time of many frames where fresh memory is slow to come by; their time is
// printed apart. Beside the clock's figures, the processor time a frame: the
// kernel's thread, with the copying of each frame in taken off; nrfilter's
// filtering thread, and all its threads.
// Usage: nrfilter_benchmark [frames [rounds]]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "NoisyVideo.h"
#include "TestStage.h"
#include "core/util/ThreadTime.h"
#include "noisefilter/NoiseReductionKernel.h"

namespace {

constexpr unsigned kWidth = 1920, kHeight = 1080, kClipFrames = 16, kFirstFrames = 16;
constexpr double kBar = 0.8;
using Clock = std::chrono::steady_clock;

// One run's figures.
struct Run {
  double firstSeconds = 0;  // the first kFirstFrames frames, by the clock
  unsigned frames = 0;      // the frames after them
  double seconds = 0;       // those frames by the clock
  double threadSeconds = 0;   // the filtering thread's processor time over them
  double processSeconds = 0;  // all threads' (nrfilter only)

  double Fps() const { return frames / seconds; }
  double ThreadMs() const { return 1e3 * threadSeconds / frames; }
  double ProcessMs() const { return 1e3 * processSeconds / frames; }
};

std::vector<TestFrame> MakeClip() {
  const NoisyVideo video(20261212, 12);
  std::vector<TestFrame> clip;
  for (unsigned i = 0; i < kClipFrames; ++i) {
    clip.emplace_back(kWidth, kHeight, kWidth, kWidth / 2);
    video.Render(i, clip.back());
  }
  return clip;
}

bool WriteClip(const std::string& path, const std::vector<TestFrame>& clip, unsigned frames) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = true;
  for (unsigned i = 0; i < frames && written; ++i) {
    const std::vector<uint8_t>& bytes = clip[i % kClipFrames].Bytes();
    written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  return std::fclose(file) == 0 && written;
}

void CopyIn(const std::vector<TestFrame>& clip, unsigned index, TestFrame& work) {
  const std::vector<uint8_t>& bytes = clip[index % kClipFrames].Bytes();
  std::memcpy(work.Bytes().data(), bytes.data(), bytes.size());
}

// The kernel works in place, so each frame is copied in first; the clock
// leaves the copy out, and the processor time the same copies take alone is
// taken off the thread's.
Run RunKernel(const std::vector<TestFrame>& clip, unsigned frames) {
  NoiseReductionKernel kernel(true);
  kernel.Reset(kWidth, kHeight);
  kernel.SetEnabled(1);
  TestFrame work(kWidth, kHeight, kWidth, kWidth / 2);
  Clock::duration first{}, later{};
  double threadStart = 0;
  for (unsigned i = 0; i < frames; ++i) {
    if (i == kFirstFrames) threadStart = ThreadProcessorSeconds();
    CopyIn(clip, i, work);
    const FrameView view = work.View();
    const Clock::time_point start = Clock::now();
    kernel.ProcessFrame(view.y, view.cb, view.cr, view.lumaPitch, view.chromaPitch, view.width, view.height);
    (i < kFirstFrames ? first : later) += Clock::now() - start;
  }
  const double threadEnd = ThreadProcessorSeconds();
  for (unsigned i = kFirstFrames; i < frames; ++i) CopyIn(clip, i, work);
  const double copying = ThreadProcessorSeconds() - threadEnd;
  Run run;
  run.firstSeconds = std::chrono::duration<double>(first).count();
  run.frames = frames - kFirstFrames;
  run.seconds = std::chrono::duration<double>(later).count();
  run.threadSeconds = threadEnd - threadStart - copying;
  return run;
}

// Nothing, with the reason printed, when nrfilter fails or reports no timing.
std::optional<Run> RunNrFilter(const std::string& clipPath, unsigned frames) {
  const std::string command = testsupport::StagedProgram("nrfilter.exe") + " \"" + clipPath + "\" NUL " +
                              std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --timing " +
                              std::to_string(kFirstFrames);
  std::string output;
  const int code = testsupport::RunProgram(command, output);
  Run run;
  unsigned firstFrames = 0;
  const size_t report = output.find("timing: ");
  if (code != 0 || report == std::string::npos ||
      std::sscanf(output.c_str() + report,
                  "timing: the first %u frames %lf s; the next %u frames %lf s, processor %lf s on the filtering "
                  "thread and %lf s in all",
                  &firstFrames, &run.firstSeconds, &run.frames, &run.seconds, &run.threadSeconds,
                  &run.processSeconds) != 6 ||
      firstFrames != kFirstFrames || run.frames != frames - kFirstFrames || run.seconds <= 0) {
    std::fprintf(stderr, "nrfilter_benchmark: nrfilter failed (exit code %d): %s\n", code, output.c_str());
    return std::nullopt;
  }
  return run;
}

struct Spread {
  double median, least, most;
};

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}

void PrintRow(const char* name, const Spread& s, const char* format) {
  char median[32], least[32], most[32];
  std::snprintf(median, sizeof median, format, s.median);
  std::snprintf(least, sizeof least, format, s.least);
  std::snprintf(most, sizeof most, format, s.most);
  std::printf("%-44s %9s  (%s-%s)\n", name, median, least, most);
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned frames = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 300;
  const unsigned rounds = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 5;
  if (frames < 2 * kFirstFrames || rounds < 1) {
    std::fprintf(stderr, "usage: nrfilter_benchmark [frames (at least %u) [rounds]]\n", 2 * kFirstFrames);
    return 2;
  }
  const std::vector<TestFrame> clip = MakeClip();
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string clipPath =
      std::string(temp) + "nrfilter_benchmark_" + std::to_string(GetCurrentProcessId()) + ".yuv";
  if (!WriteClip(clipPath, clip, frames)) {
    DeleteFileA(clipPath.c_str());
    std::fprintf(stderr, "nrfilter_benchmark: cannot write %s\n", clipPath.c_str());
    return 1;
  }
  std::printf("1920x1080, default level, %u frames, the first %u apart; %u rounds, the kernel alone then nrfilter\n",
              frames, kFirstFrames, rounds);
  std::vector<Run> kernelRuns, nrfilterRuns;
  std::vector<double> ratios;
  for (unsigned round = 1; round <= rounds; ++round) {
    const Run kernel = RunKernel(clip, frames);
    const std::optional<Run> nrfilter = RunNrFilter(clipPath, frames);
    if (!nrfilter) {
      DeleteFileA(clipPath.c_str());
      return 1;
    }
    kernelRuns.push_back(kernel);
    nrfilterRuns.push_back(*nrfilter);
    ratios.push_back(nrfilter->Fps() / kernel.Fps());
    std::printf("round %u: kernel %.1f fps, nrfilter %.1f fps, ratio %.2f; the first frames %.0f and %.0f ms\n", round,
                kernel.Fps(), nrfilter->Fps(), ratios.back(), 1e3 * kernel.firstSeconds, 1e3 * nrfilter->firstSeconds);
    std::fflush(stdout);
  }
  DeleteFileA(clipPath.c_str());

  const Spread ratio = SpreadOf(ratios);
  const struct {
    const char* name;
    const std::vector<Run>& runs;
    double (*figure)(const Run&);
    const char* format;
  } rows[] = {
      {"kernel alone, fps", kernelRuns, [](const Run& r) { return r.Fps(); }, "%.1f"},
      {"nrfilter end to end, fps", nrfilterRuns, [](const Run& r) { return r.Fps(); }, "%.1f"},
      {"kernel alone, processor ms a frame", kernelRuns, [](const Run& r) { return r.ThreadMs(); }, "%.3f"},
      {"nrfilter, filtering thread's ms a frame", nrfilterRuns, [](const Run& r) { return r.ThreadMs(); }, "%.3f"},
      {"nrfilter, all threads' ms a frame", nrfilterRuns, [](const Run& r) { return r.ProcessMs(); }, "%.3f"},
      {"kernel alone, the first frames' ms", kernelRuns, [](const Run& r) { return 1e3 * r.firstSeconds; }, "%.0f"},
      {"nrfilter, the first frames' ms", nrfilterRuns, [](const Run& r) { return 1e3 * r.firstSeconds; }, "%.0f"},
  };
  std::printf("%-44s %9s  %s\n", "", "median", "(spread)");
  for (const auto& row : rows) {
    std::vector<double> values;
    for (const Run& run : row.runs) values.push_back(row.figure(run));
    PrintRow(row.name, SpreadOf(values), row.format);
  }
  std::printf("verdict: the median ratio of end to end to the kernel's rate %.2f (%.2f-%.2f) is %s %.1f\n",
              ratio.median, ratio.least, ratio.most, ratio.median >= kBar ? "at or above" : "below", kBar);
  return 0;
}
