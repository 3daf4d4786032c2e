#pragma once
// Running figures of an encoded video stream: totals, and rates over the
// last four windows of stream time (frames in 500 ms windows, output bytes
// in 2500 ms windows); before the windows cover their span the rates are
// the totals over the time since the start.
#include <array>
#include <cstdint>

namespace editor {

// Four windows of `window` ms, filled in turn by the time (window number =
// (time mod 4 x window) / window).
class RateWindows {
 public:
  explicit RateWindows(std::uint32_t window) : window_(window) {}

  void Start(std::uint32_t time);
  // Counts `units` and `bytes` at `time`; every `window` ms the counts go
  // into the window of that time.
  void Add(std::uint32_t time, std::uint32_t units, std::uint64_t bytes);
  // Whether the four windows cover their span yet.
  bool Covered(std::uint32_t time) const { return time - start_ >= 4 * window_; }
  std::uint64_t WindowUnits() const;
  std::uint64_t WindowBytes() const;
  std::uint32_t Span() const { return 4 * window_; }
  std::uint64_t OpenUnits() const { return open_.units; }
  std::uint64_t OpenBytes() const { return open_.bytes; }

 private:
  struct Counts {
    std::uint64_t units = 0;
    std::uint64_t bytes = 0;
  };
  std::uint32_t window_;
  std::uint32_t start_ = 0;
  std::uint32_t windowStart_ = 0;
  Counts open_;
  std::array<Counts, 4> windows_{};
};

class VideoStreamStatistics {
 public:
  void Start(std::uint32_t time);
  // A frame with data, its encoded size and encode time.
  void AddFrame(std::uint32_t time, std::uint32_t encodedSize, std::uint32_t encodeTime);
  // A delivered packet; only with `keepOutput` the output windows fill.
  void AddPacket(std::uint32_t time, std::uint32_t length, bool keepOutput);

  std::uint64_t Frames() const { return frames_; }
  std::uint64_t Bytes() const { return bytes_; }
  std::uint64_t EncodeTime() const { return encodeTime_; }
  std::uint64_t OutputBytes() const { return outputBytes_; }
  double FrameRate() const { return frameRate_; }          // frames a second
  double BitRate() const { return bitRate_; }              // bits a second
  double AverageFrameSize() const { return averageSize_; }  // bytes
  double OutputBitRate() const { return outputBitRate_; }

 private:
  std::uint32_t start_ = 0;
  std::uint64_t frames_ = 0;
  std::uint64_t bytes_ = 0;
  std::uint64_t encodeTime_ = 0;
  std::uint64_t outputBytes_ = 0;
  RateWindows frameWindows_{500};
  RateWindows outputWindows_{2500};
  double frameRate_ = 0;
  double bitRate_ = 0;
  double averageSize_ = 0;
  double outputBitRate_ = 0;
};

}  // namespace editor
