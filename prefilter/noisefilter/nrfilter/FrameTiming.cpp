#include "FrameTiming.h"

#include <algorithm>
#include <cstdio>

#include "core/util/ThreadTime.h"

FrameTiming::FrameTiming(unsigned firstFrames) : firstFrames_(firstFrames), start_(StampNow()), firstDone_(start_) {}

// The processor times cost a call to Wine's server: they are read at the
// stamps alone, and a frame in between costs a count.
void FrameTiming::FrameWritten() {
  if (++written_ == firstFrames_) firstDone_ = StampNow();
}

std::string FrameTiming::Report() {
  const Stamp end = StampNow();
  // Fewer frames than the first ones asked for: they all count as the first.
  const Stamp& firstDone = written_ < firstFrames_ ? end : firstDone_;
  const auto seconds = [](const Stamp& from, const Stamp& to) {
    return std::chrono::duration<double>(to.at - from.at).count();
  };
  const unsigned first = std::min(written_, firstFrames_);
  char line[256];
  std::snprintf(line, sizeof line,
                "timing: the first %u frames %.6f s; the next %u frames %.6f s, processor %.6f s on the filtering "
                "thread and %.6f s in all",
                first, seconds(start_, firstDone), written_ - first, seconds(firstDone, end),
                end.threadSeconds - firstDone.threadSeconds, end.processSeconds - firstDone.processSeconds);
  return line;
}

FrameTiming::Stamp FrameTiming::StampNow() {
  return {Clock::now(), ThreadProcessorSeconds(), ProcessProcessorSeconds()};
}
