#pragma once
// The figures of an endurance benchmark: a user action repeated round after
// round (a window opened and closed, a file opened and closed), the process
// measured after round 5, once what is made once is made, and after the
// last, and the time of the first rounds after round 5 against the last.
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
  // much slower the last rounds may be than the first after round 5: the
  // fastest of each, up to kTimedRounds rounds (the halves of the rounds
  // after the warm-up, which share the middle round when they are odd). A
  // single round of a few ticks on a shared machine varies by a factor of
  // two under load, and a burst of load slows a few rounds in a row by far
  // more (a job's last round of 2.5 s against 0.2 s for round 6, five of
  // them of 0.76 s against 0.21 s, at a load of 9-12); noise only adds
  // time, where a leak that slows the action grows with the rounds, far
  // past three, in every late round. Kernel handles are printed, not
  // bounded: Wine's own open dialog keeps a registry key open per use (in a
  // bare program as well).
  static constexpr double kMaxBytesPerRound = 2048;
  static constexpr double kMaxSlowdown = 3.0;
  static constexpr int kTimedRounds = 5;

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
    std::vector<double> roundMs;  // of the rounds after the warm-up, in order
    int roundsEnded = 0;
  };

  // The time of the fastest of the first and of the last timed rounds of a
  // case.
  double FirstRoundsMs(const Case& c) const;
  double LastRoundsMs(const Case& c) const;
  int TimedRounds() const;

  int rounds_;
  std::vector<Case> cases_;
  ULONGLONG settleFrom_ = 0;
  LARGE_INTEGER roundStart_{};
};

}  // namespace testsupport
