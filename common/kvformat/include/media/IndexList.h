#pragma once
// A stream's keyframe index records, in the order written. Records live in
// runs of 1024, never one large allocation (a list of fewer holds one run of
// its own size: a file of thousands of streams of a few records each took a
// whole run per stream), and a list that goes gives its full runs to the next: the editor reads one file's index again and again (its
// information, its edit points, each reopening), and fresh memory costs a
// page fault per page at its first touch, more than decoding the records.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace editor {

struct IndexRecord {
  std::uint16_t version = 0;
  std::uint32_t timestamp = 0;
  std::uint32_t offset = 0;  // of the packet's header
  std::uint32_t packet = 0;  // data packets before it
};

class IndexList {
 public:
  static constexpr std::size_t kRun = 1024;

  class const_iterator {
   public:
    const_iterator(const IndexList* list, std::size_t at) : list_(list), at_(at) {}
    const IndexRecord& operator*() const { return (*list_)[at_]; }
    const IndexRecord* operator->() const { return &(*list_)[at_]; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }
    bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

   private:
    const IndexList* list_;
    std::size_t at_;
  };

  IndexList() = default;
  IndexList(IndexList&& other) noexcept;
  IndexList& operator=(IndexList&& other) noexcept;
  ~IndexList() { clear(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  IndexRecord& operator[](std::size_t i) { return runs_[i / kRun][i % kRun]; }
  const IndexRecord& operator[](std::size_t i) const { return runs_[i / kRun][i % kRun]; }
  const IndexRecord& front() const { return (*this)[0]; }
  const IndexRecord& back() const { return (*this)[size_ - 1]; }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size_); }

  void push_back(const IndexRecord& record) {
    resize(size_ + 1);
    back_() = record;
  }
  // New records are zero.
  void resize(std::size_t count);
  // The records from `i` on that lie together in memory: the first, and in
  // `count` how many (to the end of its run or of the list).
  const IndexRecord* Piece(std::size_t i, std::size_t& count) const {
    count = std::min(kRun - i % kRun, size_ - i);
    return &(*this)[i];
  }
  // Room for up to `count` more records in one piece, which the caller
  // fills completely: `count` is lowered to what the piece holds (the rest
  // of a run). The records are not cleared.
  IndexRecord* AppendRoom(std::size_t& count);
  void clear();

 private:
  using Run = std::unique_ptr<IndexRecord[]>;

  IndexRecord& back_() { return (*this)[size_ - 1]; }
  // Runs until `count` records fit.
  void Reserve(std::size_t count);

  std::vector<Run> runs_;
  std::size_t size_ = 0;
  std::size_t firstRun_ = 0;  // the records runs_[0] holds: kRun, or fewer in a short list
};

}  // namespace editor
