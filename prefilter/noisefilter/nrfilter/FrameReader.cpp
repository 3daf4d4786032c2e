/*
 * Runs a bounded queue between one reading thread and the caller of Next. ReadAll waits for room,
 * reads a frame with the lock released and appends it; Next takes from the front and signals the
 * room. The queue and the flags change under lock_, and ended_ is set last, so a caller that got
 * an unset frame can read ShortBytes and Failed without the lock.
 */
#include "FrameReader.h"

#include <utility>

// Holds the reader's lock for a scope.
class FrameReader::Hold {
 public:
  explicit Hold(SRWLOCK* lock) : lock_(lock) { AcquireSRWLockExclusive(lock_); }
  ~Hold() { ReleaseSRWLockExclusive(lock_); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
  // Waits on `condition` until `done` holds, the lock given up meanwhile.
  template <typename Done>
  void Until(CONDITION_VARIABLE* condition, Done done) {
    while (!done()) SleepConditionVariableSRW(condition, lock_, INFINITE, 0);
  }

 private:
  SRWLOCK* lock_;
};

FrameReader::FrameReader(FILE* input, ULONG frameBytes, IPrefilterHost* host)
    : input_(input), frameBytes_(frameBytes), host_(host), thread_([this] { ReadAll(); }) {}

FrameReader::~FrameReader() {
  {
    // stop_ is set under the lock, so the thread cannot test it, miss the wake and then sleep for
    // good.
    const Hold hold(&lock_);
    stop_ = true;
  }
  WakeAllConditionVariable(&roomFree_);
  thread_.join();
}

void FrameReader::ReadAll() {
  for (;;) {
    {
      Hold hold(&lock_);
      hold.Until(&roomFree_, [this] { return stop_ || ready_.size() < kAhead; });
      if (stop_) break;
    }
    InterfacePtr<IPrefilterSample> sample;
    BYTE* data = nullptr;
    if (FAILED(host_->NewSample(frameBytes_, sample.Receive())) || FAILED(sample->GetBuffer(&data))) {
      const Hold hold(&lock_);
      failed_ = true;
      break;
    }
    const size_t got = std::fread(data, 1, frameBytes_, input_);
    {
      const Hold hold(&lock_);
      if (got != frameBytes_) {
        shortBytes_ = got;
        failed_ = std::ferror(input_) != 0;
        break;
      }
      ready_.push_back(std::move(sample));
    }
    WakeConditionVariable(&frameReady_);
  }
  {
    const Hold hold(&lock_);
    ended_ = true;
  }
  WakeConditionVariable(&frameReady_);
}

InterfacePtr<IPrefilterSample> FrameReader::Next() {
  InterfacePtr<IPrefilterSample> frame;
  {
    Hold hold(&lock_);
    hold.Until(&frameReady_, [this] { return !ready_.empty() || ended_; });
    // The queue is looked at before ended_ counts, so frames read ahead of a failure or the file's
    // end are still handed out.
    if (ready_.empty()) return {};
    frame = std::move(ready_.front());
    ready_.pop_front();
  }
  WakeConditionVariable(&roomFree_);
  return frame;
}
