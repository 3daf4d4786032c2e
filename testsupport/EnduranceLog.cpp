/*
 * Collects timings and resource figures for repeated test rounds and judges whether each case
 * leaks or slows down. BeginCase must come first, since the later calls work on the last case in
 * the list. RoundStarted and RoundEnded bracket a round to time it, while the steps from
 * AddMeasureSteps take process figures after the warm-up and after the final round. Report
 * compares those two sets of figures, and the fastest early rounds with the fastest late ones.
 */
#include "EnduranceLog.h"

#include <algorithm>

namespace testsupport {

namespace {

double MillisecondsSince(const LARGE_INTEGER& start) {
  LARGE_INTEGER now{}, frequency{};
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Kilobytes(double bytes) { return bytes / 1024.0; }

// The minimum is used because a chance delay can only lengthen a round. An empty range gives 0, as
// there is no element to read.
double Fastest(std::vector<double>::const_iterator begin, std::vector<double>::const_iterator end) {
  return begin == end ? 0 : *std::min_element(begin, end);
}

constexpr ULONGLONG kSettleMs = 300;

}  // namespace

void EnduranceLog::BeginCase(const std::string& name) { cases_.push_back(Case{name}); }

void EnduranceLog::RoundStarted(int) { QueryPerformanceCounter(&roundStart_); }

void EnduranceLog::RoundEnded(int round) {
  Case& current = cases_.back();
  // Warm-up rounds are not stored, so the first entry of roundMs belongs to round kWarmUpRounds +
  // 1.
  if (round > kWarmUpRounds) current.roundMs.push_back(MillisecondsSince(roundStart_));
  current.roundsEnded = round;
}

int EnduranceLog::TimedRounds() const {
  // Rounding up gives each end at least one round when a single round is counted. Ten counted
  // rounds allow up to 5 at each end; nine also allow up to 5, with the middle round in both.
  return std::min(kTimedRounds, (rounds_ - kWarmUpRounds + 1) / 2);
}

double EnduranceLog::FirstRoundsMs(const Case& c) const {
  // A case that stopped early may hold fewer times than TimedRounds, and the smaller number keeps
  // the iterators in range. With 3 times and a window of 5, first and last both cover the same 3.
  const auto timed = static_cast<std::ptrdiff_t>(std::min(c.roundMs.size(), static_cast<size_t>(TimedRounds())));
  return Fastest(c.roundMs.begin(), c.roundMs.begin() + timed);
}

double EnduranceLog::LastRoundsMs(const Case& c) const {
  const auto timed = static_cast<std::ptrdiff_t>(std::min(c.roundMs.size(), static_cast<size_t>(TimedRounds())));
  return Fastest(c.roundMs.end() - timed, c.roundMs.end());
}

void EnduranceLog::Measure(int round) {
  Case& current = cases_.back();
  // Two separate tests, so a round that is both the warm-up's end and the last fills both figures.
  if (round == kWarmUpRounds) current.warm = MeasureProcess();
  if (round == rounds_) current.last = MeasureProcess();
}

// Adds a step that notes the time and one that answers false until kSettleMs has passed, then
// measures. The steps hold this object's address, so the log must outlive them.
void EnduranceLog::AddMeasureSteps(int round, std::vector<SessionStep>& steps) {
  if (!Measured(round)) return;
  steps.push_back({[this] {
                     // Taken when the step runs, not when it is added, so the wait does not count
                     // the steps before it.
                     settleFrom_ = GetTickCount64();
                     return true;
                   },
                   false});
  steps.push_back({[this, round] {
                     if (GetTickCount64() - settleFrom_ < kSettleMs) return false;
                     Measure(round);
                     return true;
                   },
                   false});
}

bool EnduranceLog::Report(FILE* out) const {
  bool allKept = true;
  int passed = 0;
  int failed = 0;
  // The growth is divided by this count, so rounds_ has to be greater than kWarmUpRounds.
  const int counted = rounds_ - kWarmUpRounds;
  std::fprintf(out, "%d rounds per case; figures after round %d and after round %d\n", rounds_, kWarmUpRounds,
               rounds_);
  std::fprintf(out, "%-26s %6s %6s %6s %6s %6s %6s %10s %10s %9s %9s %9s %9s %7s\n", "case", "USER5", "USER",
               "GDI5", "GDI", "kern5", "kern", "heap5 KB", "heap KB", "heap/rnd", "comm/rnd", "first ms", "last ms",
               "verdict");
  for (const Case& c : cases_) {
    // Converted before subtracting so that a shrinking heap gives a negative figure. Growth from
    // 1,000,000 to 1,010,240 bytes over 10 rounds is 1024 a round, printed as 1.00.
    const double heapPerRound = (static_cast<double>(c.last.heapBytes) - static_cast<double>(c.warm.heapBytes)) / counted;
    const double committedPerRound =
        (static_cast<double>(c.last.committedBytes) - static_cast<double>(c.warm.committedBytes)) / counted;
    std::string faults;
    if (c.roundsEnded != rounds_) faults += " unfinished";
    // Any difference counts here, a drop as well as a rise. Kernel handles and committed bytes are
    // printed but do not affect the verdict.
    if (c.last.userObjects != c.warm.userObjects) faults += " USER";
    if (c.last.gdiObjects != c.warm.gdiObjects) faults += " GDI";
    if (heapPerRound >= kMaxBytesPerRound) faults += " memory";
    const double firstMs = FirstRoundsMs(c);
    const double lastMs = LastRoundsMs(c);
    // A case without timed rounds has 0 for both and is not called slower; stopping early is
    // caught by the unfinished check.
    if (lastMs > kMaxSlowdown * firstMs) faults += " slower";
    const bool kept = faults.empty();
    allKept = allKept && kept;
    ++(kept ? passed : failed);
    std::fprintf(out, "%-26s %6lu %6lu %6lu %6lu %6lu %6lu %10.1f %10.1f %9.2f %9.2f %9.1f %9.1f %7s%s\n",
                 c.name.c_str(), c.warm.userObjects, c.last.userObjects, c.warm.gdiObjects, c.last.gdiObjects,
                 c.warm.kernelHandles, c.last.kernelHandles, Kilobytes(static_cast<double>(c.warm.heapBytes)),
                 Kilobytes(static_cast<double>(c.last.heapBytes)), Kilobytes(heapPerRound),
                 Kilobytes(committedPerRound), firstMs, lastMs, kept ? "ok" : "FAILED:",
                 faults.c_str());
  }
  if (!cases_.empty()) {
    // How the counts were obtained is read from the first case's warm-up figures and printed once
    // for the whole table.
    const ProcessFigures& any = cases_.front().warm;
    std::fprintf(out, "USER: %s\n",
                 any.userObjectsAreWindows ? "GetGuiResources answers 0 here: the process's windows, top-level and "
                                             "children, counted instead"
                                           : "GetGuiResources(GR_USEROBJECTS)");
    std::fprintf(out, "GDI: %s\n",
                 any.gdiObjectsFromTable ? "GetGuiResources answers 0 here: the entries in use of the process's "
                                           "GDI handle table counted instead"
                                         : "GetGuiResources(GR_GDIOBJECTS)");
    std::fprintf(out, "kern: %s\n",
                 any.kernelHandlesFromList ? "GetProcessHandleCount answers 0 here: the process's entries in the "
                                             "system handle list counted instead"
                                           : "GetProcessHandleCount");
    std::fprintf(out,
                 "heap: bytes in use in every heap of the process (a heap walk); comm: committed bytes "
                 "(PrivateUsage, or PagefileUsage where it is 0), not bounded\n");
  }
  // The labels follow the windows used above: with 15 rounds, 5 of warm-up and 5 timed, the last
  // are 11-15 and the first 6-10.
  const int timed = TimedRounds();
  std::fprintf(out,
               "bounds: USER and GDI objects after round %d equal to those after round %d (kernel handles not "
               "bounded); heap growth under %.1f KB per round after round %d; the fastest of rounds %d-%d (last "
               "ms) at most %.1f times the fastest of rounds %d-%d (first ms)\n",
               rounds_, kWarmUpRounds, Kilobytes(kMaxBytesPerRound), kWarmUpRounds, rounds_ - timed + 1, rounds_,
               kMaxSlowdown, kWarmUpRounds + 1, kWarmUpRounds + timed);
  std::fprintf(out, "%d passed, %d failed\n", passed, failed);
  // True when no case had a fault, which includes a run without cases.
  return allKept;
}

}  // namespace testsupport
