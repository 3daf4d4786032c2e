// kvstreambench: how the opening of a media file with its keyframe index
// grows with the number of streams. Writes three files beside the temporary
// folder's others (every packet indexed, so their index records are the
// packets): 200,000 records in 2 streams and in 8,000 streams of 25 packets,
// timed opening each (median and best of the runs), and 16,000 streams of 2
// packets, whose opening's memory it prints. Exits 1 when the opening of the
// many streams takes more than kTimeBound times that of the two, or the
// 16,000 streams more than kMemoryBound MB; removes its files (about 600 MB
// while it runs).
//   kvstreambench [runs, default 5]
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "media/FileReader.h"
#include "media/MediaTools.h"

namespace {

// The many streams' headers and index chunks cost an opening of their own
// (45 ms of headers alone for 8,000 streams); a check of the records that
// grew with records x streams took 53-62 s, thousands of times the two.
constexpr double kTimeBound = 100.0;
constexpr double kMemoryBound = 64.0;
// An index record is kept while the stream's records stay under 1 % of its
// payload: 14 bytes a record, so each packet of this payload has one.
constexpr std::uint32_t kPayload = 1401;
constexpr std::uint32_t kInterval = 40;

double Now() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return double(count.QuadPart) / double(frequency.QuadPart);
}

double CommittedMegabytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PagefileUsage / 1048576.0;
}

std::string TempPath(const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name;
}

bool Write(const std::string& path, std::uint32_t streams, std::uint32_t packets) {
  editor::FileDescription description;
  description.duration = packets * kInterval;
  description.streams.assign(streams, editor::StreamDescription{"video/x-qv-tavivideo", kInterval, kPayload, 1, {}});
  return SUCCEEDED(editor::GenerateMediaFile(path.c_str(), description));
}

std::size_t Records(editor::CKVStreamReader& reader) {
  std::size_t records = 0;
  for (std::uint16_t slot = 0; slot < reader.GetStreamCount(); ++slot) records += reader.GetIndex(slot)->size();
  return records;
}

struct Timing {
  double median = 0;
  double best = 0;
  std::size_t records = 0;
};

bool TimeOpening(const std::string& path, int runs, Timing& timing) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const double start = Now();
    std::unique_ptr<editor::CKVStreamReader> reader = editor::OpenMediaFile(path.c_str());
    times.push_back(Now() - start);
    if (!reader) return false;
    timing.records = Records(*reader);
  }
  std::sort(times.begin(), times.end());
  timing.median = times[times.size() / 2];
  timing.best = times.front();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 5;
  const std::string few = TempPath("kvstreambench-2.kv"), many = TempPath("kvstreambench-8000.kv"),
                    small = TempPath("kvstreambench-16000.kv");
  if (!Write(few, 2, 100000) || !Write(many, 8000, 25) || !Write(small, 16000, 2)) {
    std::fprintf(stderr, "kvstreambench: cannot write the files in the temporary folder\n");
    return 1;
  }
  Timing two, thousands;
  const bool opened = TimeOpening(few, runs, two) && TimeOpening(many, runs, thousands);
  const double before = CommittedMegabytes();
  std::unique_ptr<editor::CKVStreamReader> kept = editor::OpenMediaFile(small.c_str());
  const double memory = CommittedMegabytes() - before;
  const std::size_t keptRecords = kept ? Records(*kept) : 0;
  kept.reset();
  for (const std::string& path : {few, many, small}) DeleteFileA(path.c_str());
  if (!opened || keptRecords == 0) {
    std::fprintf(stderr, "kvstreambench: a file it wrote does not open\n");
    return 1;
  }
  std::printf("2 streams, %zu records: %.1f ms median, %.1f ms best (of %d)\n", two.records, two.median * 1000,
              two.best * 1000, runs);
  std::printf("8,000 streams, %zu records: %.1f ms median, %.1f ms best (of %d)\n", thousands.records,
              thousands.median * 1000, thousands.best * 1000, runs);
  const double ratio = thousands.median / two.median;
  std::printf("ratio: %.2f of the medians (bound %.0f)\n", ratio, kTimeBound);
  std::printf("16,000 streams, %zu records: %.1f MB committed by the opening (bound %.0f MB)\n", keptRecords, memory,
              kMemoryBound);
  return ratio <= kTimeBound && memory <= kMemoryBound ? 0 : 1;
}
