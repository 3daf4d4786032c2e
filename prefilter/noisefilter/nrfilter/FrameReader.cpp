#include "FrameReader.h"

#include <utility>

FrameReader::FrameReader(FILE* input, ULONG frameBytes, IPrefilterHost* host)
    : input_(input), frameBytes_(frameBytes), host_(host), thread_([this] { ReadAll(); }) {}

FrameReader::~FrameReader() {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void FrameReader::ReadAll() {
  for (;;) {
    {
      std::unique_lock<std::mutex> hold(lock_);
      changed_.wait(hold, [this] { return stop_ || ready_.size() < kAhead; });
      if (stop_) break;
    }
    InterfacePtr<IPrefilterSample> sample;
    BYTE* data = nullptr;
    if (FAILED(host_->NewSample(frameBytes_, sample.Receive())) || FAILED(sample->GetBuffer(&data))) {
      const std::lock_guard<std::mutex> hold(lock_);
      failed_ = true;
      break;
    }
    const size_t got = std::fread(data, 1, frameBytes_, input_);
    const std::lock_guard<std::mutex> hold(lock_);
    if (got == frameBytes_) {
      ready_.push_back(std::move(sample));
    } else {
      shortBytes_ = got;
      failed_ = std::ferror(input_) != 0;
      break;
    }
    changed_.notify_all();
  }
  const std::lock_guard<std::mutex> hold(lock_);
  ended_ = true;
  changed_.notify_all();
}

InterfacePtr<IPrefilterSample> FrameReader::Next() {
  std::unique_lock<std::mutex> hold(lock_);
  changed_.wait(hold, [this] { return !ready_.empty() || ended_; });
  if (ready_.empty()) return {};
  InterfacePtr<IPrefilterSample> frame = std::move(ready_.front());
  ready_.pop_front();
  changed_.notify_all();
  return frame;
}
