/*
 * Keeps the newest log records within a count and a text size, plus the grid rows that refer to
 * them by sequence number. Sequence numbers only rise, so dropping records from the front moves
 * firstSequence_ and leaves the remaining row entries valid. Rows lie in order: stale_ rows whose
 * records went, the rest up to shown_, then pending ones that ShowNextPending releases one by one.
 */
#include "monitoring/LogRecordStore.h"

#include <algorithm>

void LogRecordStore::Add(LogRecord record) {
  bytes_ += TextBytes(record);
  records_.push_back(std::move(record));
  // With capacity 3 and 4 records excess starts at 1. The text limit can raise it further, but the
  // newest record stays however long its text is.
  long excess = std::max(0L, Records() - capacity_);
  size_t kept = bytes_;
  for (long i = 0; i < excess; ++i) kept -= TextBytes(records_[static_cast<size_t>(i)]);
  for (; kept > kMaximumTextBytes && excess + 1 < Records(); ++excess) {
    kept -= TextBytes(records_[static_cast<size_t>(excess)]);
  }
  if (excess == 0) return;
  DropOldest(excess);
  // The rows after the stale ones whose records went turn stale.
  while (stale_ < Rows() && rows_[static_cast<size_t>(stale_)] < firstSequence_) ++stale_;
  // A pending row of a dropped record never reached the grid: it goes now.
  if (stale_ > shown_) {
    rows_.erase(rows_.begin() + shown_, rows_.begin() + stale_);
    stale_ = shown_;
  }
}

// Leaves rows_ alone: the caller must then deal with rows whose sequence fell below
// firstSequence_.
void LogRecordStore::DropOldest(long count) {
  for (long i = 0; i < count; ++i) bytes_ -= TextBytes(records_[static_cast<size_t>(i)]);
  records_.erase(records_.begin(), records_.begin() + count);
  firstSequence_ += static_cast<uint64_t>(count);
}

void LogRecordStore::ShowNewest() {
  if (!records_.empty()) rows_.push_back(firstSequence_ + records_.size() - 1);
}

void LogRecordStore::SetCapacity(long capacity) {
  capacity_ = std::clamp(capacity, 1L, kMaximumCapacity);
  const long excess = Records() - capacity_;
  if (excess > 0) DropOldest(excess);
  long stale = 0;
  while (stale < Rows() && rows_[static_cast<size_t>(stale)] < firstSequence_) ++stale;
  rows_.erase(rows_.begin(), rows_.begin() + stale);
  stale_ = 0;
  shown_ = Rows();
}

void LogRecordStore::Rebuild(const std::function<bool(const LogRecord&)>& accept) {
  rows_.clear();
  for (size_t i = 0; i < records_.size(); ++i) {
    if (accept(records_[i])) rows_.push_back(firstSequence_ + i);
  }
  stale_ = 0;
  shown_ = Rows();
}

void LogRecordStore::Clear() {
  firstSequence_ += records_.size();
  records_.clear();
  bytes_ = 0;
  rows_.clear();
  stale_ = 0;
  shown_ = 0;
}

LogRecord* LogRecordStore::RecordOfRow(long row) {
  if (row < 0 || row >= Rows()) return nullptr;
  const uint64_t sequence = rows_[static_cast<size_t>(row)];
  if (sequence < firstSequence_) return nullptr;
  return &records_[static_cast<size_t>(sequence - firstSequence_)];
}

long LogRecordStore::RemoveStaleRows() {
  // Add keeps stale_ no greater than shown_, so shown_ cannot go below zero here.
  const long stale = stale_;
  rows_.erase(rows_.begin(), rows_.begin() + stale);
  shown_ -= stale;
  stale_ = 0;
  return stale;
}

long LogRecordStore::ShowNextPending() {
  if (PendingRows() <= 0) return -1;
  return shown_++;
}
