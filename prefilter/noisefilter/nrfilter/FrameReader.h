#pragma once
// Reads whole frames of a raw file on a thread of its own, a few frames
// ahead, so that reading overlaps filtering.
#include <windows.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

class FrameReader {
 public:
  FrameReader(FILE* input, size_t frameBytes);
  ~FrameReader();
  FrameReader(const FrameReader&) = delete;
  FrameReader& operator=(const FrameReader&) = delete;

  // The next whole frame, valid until the next call; null once there is
  // none, when ShortBytes and Failed tell why.
  const BYTE* Next();
  // The bytes of a last frame cut short (0 when the file ended after a whole frame).
  size_t ShortBytes() const { return shortBytes_; }
  bool Failed() const { return failed_; }

 private:
  static constexpr size_t kSlots = 3;

  void ReadAll();

  FILE* input_;
  std::vector<std::vector<BYTE>> slots_;
  std::mutex lock_;
  std::condition_variable changed_;
  size_t filled_ = 0;   // frames read, in total
  size_t taken_ = 0;    // frames handed out, in total
  bool ended_ = false;  // the reading thread is done
  bool stop_ = false;   // the reader is going away
  size_t shortBytes_ = 0;
  bool failed_ = false;
  std::thread thread_;
};
