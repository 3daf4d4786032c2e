/*
 * Keeps running totals, rates and average frame size for a video stream, from times in
 * milliseconds. RateWindows gathers counts in an open window and files each completed one in a
 * ring of slots. Start must come first, since elapsed time is measured from it.
 */
#include "media/VideoStreamStatistics.h"

namespace editor {

void RateWindows::Start(std::uint32_t time) {
  start_ = time;
  windowStart_ = time;
  open_ = {};
  windows_ = {};
}

void RateWindows::Add(std::uint32_t time, std::uint32_t units, std::uint64_t bytes) {
  open_.units += units;
  open_.bytes += bytes;
  if (time - windowStart_ >= window_) {
    // The time picks the slot, and the counts filed there a span earlier are replaced. With
    // windows of 500 and a span of 5000, time 12300 goes to slot 2300 / 500 = 4.
    windows_[(time % Span()) / window_] = open_;
    open_ = {};
    windowStart_ = time;
  }
}

std::uint64_t RateWindows::WindowUnits() const {
  std::uint64_t sum = 0;
  for (const Counts& counts : windows_) sum += counts.units;
  return sum;
}

std::uint64_t RateWindows::WindowBytes() const {
  std::uint64_t sum = 0;
  for (const Counts& counts : windows_) sum += counts.bytes;
  return sum;
}

void VideoStreamStatistics::Start(std::uint32_t time) {
  *this = VideoStreamStatistics();
  start_ = time;
  frameWindows_.Start(time);
  outputWindows_.Start(time);
}

void VideoStreamStatistics::AddFrame(std::uint32_t time, std::uint32_t encodedSize, std::uint32_t encodeTime) {
  ++frames_;
  bytes_ += encodedSize;
  encodeTime_ += encodeTime;
  // Taken before Add, which may file the open window and empty it. Counting this frame in keeps
  // the divisor below at 1 or more.
  const std::uint64_t openFrames = frameWindows_.OpenUnits() + 1;
  const std::uint64_t openBytes = frameWindows_.OpenBytes() + encodedSize;
  frameWindows_.Add(time, 1, encodedSize);
  const std::uint32_t elapsed = time - start_;
  if (frameWindows_.Covered(time)) {
    const double seconds = frameWindows_.Span() / 1000.0;
    const std::uint64_t frames = frameWindows_.WindowUnits();
    frameRate_ = frames / seconds;
    bitRate_ = frameWindows_.WindowBytes() * 8 / seconds;
    averageSize_ = frames != 0 ? static_cast<double>(frameWindows_.WindowBytes()) / frames : 0;
  } else {
    // Until a whole span has passed, the rates come from the totals since Start: 30 frames in 2000
    // ms make 15 per second.
    frameRate_ = elapsed != 0 ? frames_ * 1000.0 / elapsed : 0;
    bitRate_ = elapsed != 0 ? bytes_ * 8000.0 / elapsed : 0;
    averageSize_ = static_cast<double>(openBytes) / openFrames;
  }
}

void VideoStreamStatistics::AddPacket(std::uint32_t time, std::uint32_t length, bool keepOutput) {
  outputBytes_ += length;
  if (!keepOutput) return;
  outputWindows_.Add(time, 1, length);
  if (outputWindows_.Covered(time)) outputBitRate_ = outputWindows_.WindowBytes() * 8 / (outputWindows_.Span() / 1000.0);
}

}  // namespace editor
