#include "FrameReader.h"

FrameReader::FrameReader(FILE* input, size_t frameBytes)
    : input_(input), slots_(kSlots, std::vector<BYTE>(frameBytes)), thread_([this] { ReadAll(); }) {}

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
    std::vector<BYTE>* slot = nullptr;
    {
      std::unique_lock<std::mutex> hold(lock_);
      // A slot is free once the frame it held was handed out and the one after it asked for.
      changed_.wait(hold, [this] { return stop_ || filled_ < taken_ + kSlots - 1; });
      if (stop_) break;
      slot = &slots_[filled_ % kSlots];
    }
    const size_t got = std::fread(slot->data(), 1, slot->size(), input_);
    const std::lock_guard<std::mutex> hold(lock_);
    if (got == slot->size()) {
      ++filled_;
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

const BYTE* FrameReader::Next() {
  std::unique_lock<std::mutex> hold(lock_);
  changed_.wait(hold, [this] { return filled_ > taken_ || ended_; });
  if (filled_ == taken_) return nullptr;
  const BYTE* frame = slots_[taken_ % kSlots].data();
  ++taken_;
  changed_.notify_all();
  return frame;
}
