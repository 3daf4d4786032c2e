#include "media/IndexList.h"

#include <algorithm>
#include <mutex>

namespace editor {

namespace {

// Runs of lists that are gone. Bounded, so a very large index leaves no
// more than a few megabytes behind.
class RunPool {
 public:
  static constexpr std::size_t kMaxRuns = 256;

  std::unique_ptr<IndexRecord[]> Take() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!runs_.empty()) {
        std::unique_ptr<IndexRecord[]> run = std::move(runs_.back());
        runs_.pop_back();
        return run;
      }
    }
    return std::unique_ptr<IndexRecord[]>(new IndexRecord[IndexList::kRun]);
  }

  void Give(std::vector<std::unique_ptr<IndexRecord[]>>& runs) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& run : runs) {
      if (runs_.size() >= kMaxRuns) break;
      runs_.push_back(std::move(run));
    }
    runs.clear();
  }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<IndexRecord[]>> runs_;
};

RunPool& Pool() {
  // Never destroyed: lists in static objects may give their runs back late.
  static RunPool* pool = new RunPool;
  return *pool;
}

}  // namespace

IndexList::IndexList(IndexList&& other) noexcept
    : runs_(std::move(other.runs_)), size_(other.size_), firstRun_(other.firstRun_) {
  other.runs_.clear();
  other.size_ = 0;
  other.firstRun_ = 0;
}

IndexList& IndexList::operator=(IndexList&& other) noexcept {
  if (this != &other) {
    clear();
    runs_ = std::move(other.runs_);
    size_ = other.size_;
    firstRun_ = other.firstRun_;
    other.runs_.clear();
    other.size_ = 0;
    other.firstRun_ = 0;
  }
  return *this;
}

void IndexList::Reserve(std::size_t count) {
  if (runs_.size() <= 1 && count <= firstRun_) return;
  if (runs_.size() <= 1 && count < kRun) {
    // A short run grows to the records asked for, at least doubling.
    const std::size_t size = std::min(kRun, std::max(count, firstRun_ * 2));
    Run grown(new IndexRecord[size]);
    std::copy_n(runs_.empty() ? nullptr : runs_[0].get(), size_, grown.get());
    runs_.clear();
    runs_.push_back(std::move(grown));
    firstRun_ = size;
    return;
  }
  if (runs_.size() == 1 && firstRun_ < kRun) {
    Run full = Pool().Take();
    std::copy_n(runs_[0].get(), size_, full.get());
    runs_[0] = std::move(full);
  }
  firstRun_ = kRun;
  while (runs_.size() * kRun < count) runs_.push_back(Pool().Take());
}

void IndexList::resize(std::size_t count) {
  Reserve(count);
  for (std::size_t i = size_; i < count;) {
    const std::size_t inRun = std::min(kRun - i % kRun, count - i);
    std::fill_n(&(*this)[i], inRun, IndexRecord());
    i += inRun;
  }
  size_ = count;
}

IndexRecord* IndexList::AppendRoom(std::size_t& count) {
  count = std::min(count, kRun - size_ % kRun);
  if (count == 0) return nullptr;
  Reserve(size_ + count);
  IndexRecord* room = &(*this)[size_];
  size_ += count;
  return room;
}

void IndexList::clear() {
  // Only full runs are of use to the next list.
  if (firstRun_ < kRun) runs_.clear();
  Pool().Give(runs_);
  size_ = 0;
  firstRun_ = 0;
}

}  // namespace editor
