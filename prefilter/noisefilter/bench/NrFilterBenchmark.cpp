// Runs nrfilter end to end over a generated 1080p clip, writing to NUL, and
// the kernel alone over the same frames, and prints both rates and their
// ratio. nrfilter runs over a short and a long clip, and its rate is taken
// from the difference, so that starting the program does not count; each
// clip is run a few times and its quickest run counts, as other work on the
// machine only ever slows a run down.
// Usage: nrfilter_benchmark [frames]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "NoisyVideo.h"
#include "noisefilter/NoiseReductionKernel.h"

namespace {

constexpr unsigned kWidth = 1920, kHeight = 1080, kClipFrames = 16, kShortFrames = 8, kRuns = 3;
using Clock = std::chrono::steady_clock;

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

double KernelFps(const std::vector<TestFrame>& clip, unsigned frames) {
  NoiseReductionKernel kernel(true);
  kernel.Reset(kWidth, kHeight);
  kernel.SetEnabled(1);
  TestFrame work = clip.front();
  Clock::duration busy{};
  // The first frame allocates the history; it is not timed.
  for (unsigned i = 0; i <= frames; ++i) {
    work.Bytes() = clip[i % kClipFrames].Bytes();
    const FrameView view = work.View();
    const Clock::time_point start = Clock::now();
    kernel.ProcessFrame(view.y, view.cb, view.cr, view.lumaPitch, view.chromaPitch, view.width, view.height);
    if (i > 0) busy += Clock::now() - start;
  }
  return frames / std::chrono::duration<double>(busy).count();
}

// Seconds nrfilter takes over the clip; negative when it fails.
double RunNrFilter(const std::string& program, const std::string& clip) {
  std::string command = "\"" + program + "\" \"" + clip + "\" NUL " + std::to_string(kWidth) + "x" +
                        std::to_string(kHeight);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const Clock::time_point start = Clock::now();
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return -1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code == 0 ? seconds : -1;
}

// The quickest of a few runs; negative when one fails.
double QuickestRun(const std::string& program, const std::string& clip) {
  double quickest = -1;
  for (unsigned run = 0; run < kRuns; ++run) {
    const double seconds = RunNrFilter(program, clip);
    if (seconds < 0) return -1;
    if (quickest < 0 || seconds < quickest) quickest = seconds;
  }
  return quickest;
}

std::string Beside(const char* name) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned frames = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 300;
  if (frames < 16) {
    std::fprintf(stderr, "usage: nrfilter_benchmark [frames, at least 16]\n");
    return 2;
  }
  const std::vector<TestFrame> clip = MakeClip();
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string prefix = std::string(temp) + "nrfilter_benchmark_" + std::to_string(GetCurrentProcessId());
  const std::string shortClip = prefix + "_short.yuv", longClip = prefix + "_long.yuv";
  const bool written = WriteClip(shortClip, clip, kShortFrames) && WriteClip(longClip, clip, kShortFrames + frames);
  const std::string program = Beside("nrfilter.exe");
  double shortRun = -1, longRun = -1;
  if (written) {
    shortRun = QuickestRun(program, shortClip);
    longRun = QuickestRun(program, longClip);
  }
  DeleteFileA(shortClip.c_str());
  DeleteFileA(longClip.c_str());
  if (shortRun < 0 || longRun <= shortRun) {
    std::fprintf(stderr, "nrfilter_benchmark: %s failed\n", written ? program.c_str() : "writing the clips");
    return 1;
  }
  double kernel = 0;
  for (unsigned run = 0; run < kRuns; ++run) kernel = std::max(kernel, KernelFps(clip, frames));
  const double endToEnd = frames / (longRun - shortRun);
  std::printf("1920x1080, default level, %u frames\n", frames);
  std::printf("kernel alone          %8.1f fps\n", kernel);
  std::printf("nrfilter end to end   %8.1f fps  (%.2f of the kernel's; output to NUL)\n", endToEnd, endToEnd / kernel);
  return 0;
}
