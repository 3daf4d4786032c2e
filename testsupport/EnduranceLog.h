#pragma once
// The figures of an endurance benchmark: a user action repeated round after
// round (a window opened and closed, a file opened and closed), the process
// measured after round 5, once what is made once is made, and after the
// last, and the time of round 6 against the last.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ProcessFigures.h"
#include "SessionDriver.h"

namespace testsupport {

class EnduranceLog {
 public:
  static constexpr int kWarmUpRounds = 5;
  // Bounds: the USER and GDI objects after the last round equal to those
  // after round 5; what a round keeps after the warm-up, on average; how
  // much slower the last round may be than round 6. A single round of a few
  // ticks on a shared machine varies by a factor of two under load; a leak
  // that slows the action grows with the rounds, far past three. Kernel
  // handles are printed, not bounded: Wine's own open dialog keeps a
  // registry key open per use (in a bare program as well).
  static constexpr double kMaxBytesPerRound = 2048;
  static constexpr double kMaxSlowdown = 3.0;

  explicit EnduranceLog(int rounds) : rounds_(rounds) {}
  int Rounds() const { return rounds_; }

  // Round numbers count from 1.
  void BeginCase(const std::string& name);
  void RoundStarted(int round);
  void RoundEnded(int round);

  // After round 5 and the last: the steps that let the process settle
  // (what the round let go, by posted messages and timers, is let go) and
  // then measure it.
  void AddMeasureSteps(int round, std::vector<SessionStep>& steps);

  // Prints a line per case and its verdict, how each figure was taken, and
  // returns whether every case kept the bounds.
  bool Report(FILE* out) const;

 private:
  bool Measured(int round) const { return round == kWarmUpRounds || round == rounds_; }
  void Measure(int round);

  struct Case {
    std::string name;
    ProcessFigures warm;
    ProcessFigures last;
    double warmRoundMs = 0;
    double lastRoundMs = 0;
    int roundsEnded = 0;
  };

  int rounds_;
  std::vector<Case> cases_;
  ULONGLONG settleFrom_ = 0;
  LARGE_INTEGER roundStart_{};
};

}  // namespace testsupport
