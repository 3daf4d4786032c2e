#pragma once
// Reads whole frames of a raw file on a thread of its own, a few frames
// ahead, so that reading overlaps filtering. Each frame is read straight into
// a sample of the prefilter host, ready to be pushed without a copy.
#include <windows.h>

#include <cstdio>
#include <deque>
#include <thread>

#include "core/com/InterfacePtr.h"
#include "encsdk/PrefilterHostFace.h"

class FrameReader {
 public:
  // `host` must have started its filter.
  FrameReader(FILE* input, ULONG frameBytes, IPrefilterHost* host);
  ~FrameReader();
  FrameReader(const FrameReader&) = delete;
  FrameReader& operator=(const FrameReader&) = delete;

  // The next whole frame; unset once there is none, when ShortBytes and
  // Failed tell why.
  InterfacePtr<IPrefilterSample> Next();
  // The bytes of a last frame cut short (0 when the file ended after a whole frame).
  size_t ShortBytes() const { return shortBytes_; }
  // Reading failed, or the host had no sample for a frame.
  bool Failed() const { return failed_; }

 private:
  // Frames read and not yet taken. With the one being filtered they stay
  // within the few buffers the host's allocator keeps, so none is allocated
  // afresh.
  static constexpr size_t kAhead = 3;

  class Hold;
  void ReadAll();

  FILE* input_;
  const ULONG frameBytes_;
  IPrefilterHost* host_;
  // A slim lock and condition variables: they wait and wake in the process
  // itself, where a mutex and condition of the C++ library cost a call to
  // Wine's server for every frame handed over, and more time the busier the
  // machine.
  SRWLOCK lock_ = SRWLOCK_INIT;
  CONDITION_VARIABLE frameReady_ = CONDITION_VARIABLE_INIT;  // a frame read, or the reading ended
  CONDITION_VARIABLE roomFree_ = CONDITION_VARIABLE_INIT;    // a frame taken, or the reader going away
  std::deque<InterfacePtr<IPrefilterSample>> ready_;
  bool ended_ = false;  // the reading thread is done
  bool stop_ = false;   // the reader is going away
  size_t shortBytes_ = 0;
  bool failed_ = false;
  std::thread thread_;
};
