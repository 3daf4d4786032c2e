#pragma once
// What `nrfilter --timing N` reports: how long the first N frames took, from
// the start of reading to the N-th frame written (the time the pipeline needs
// to make its buffers and the kernel its history), and how long the frames
// after them took, by the clock and by the processor time the filtering thread
// and the whole process spent meanwhile. A program's own start and end stay
// outside both.
#include <chrono>
#include <string>

class FrameTiming {
 public:
  // Starts the clock, as the reading starts.
  explicit FrameTiming(unsigned firstFrames);

  // Called on the filtering thread after each frame is written.
  void FrameWritten();
  // Stops the clock, on the filtering thread: the report's line.
  std::string Report();

 private:
  using Clock = std::chrono::steady_clock;
  struct Stamp {
    Clock::time_point at;
    double threadSeconds = 0, processSeconds = 0;
  };
  static Stamp StampNow();

  const unsigned firstFrames_;
  unsigned written_ = 0;
  const Stamp start_;
  Stamp firstDone_;
};
