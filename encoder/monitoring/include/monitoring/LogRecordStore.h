#pragma once
// The receiver's records and the rows made of them, without locking (the
// receiver holds its mutex around every call).
//
// Records: the newest at most `capacity`, oldest first, and of at most
// kMaximumTextBytes of text (the newest record stays whatever its size). Rows: the records
// that passed the filter, in arrival order; the first `shown` of them are the
// rows the grid has, the rest are pending (the grid learns of them on the GUI
// thread). A shown row whose record was dropped stays until the GUI removes
// it (stale); a pending one whose record was dropped just goes, so pending
// rows are always the tail of the rows and always have their record.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

#include "monitoring/LogRecord.h"

class LogRecordStore {
 public:
  static constexpr long kDefaultCapacity = 1000;
  static constexpr long kMaximumCapacity = 100000;
  // A hundred thousand records of a cell's longest texts would be gigabytes.
  static constexpr size_t kMaximumTextBytes = 16 << 20;

  // Appends, dropping the oldest records while the store is then over its
  // capacity or its bytes.
  void Add(LogRecord record);
  // The newest record becomes a pending row.
  void ShowNewest();

  long Capacity() const { return capacity_; }
  // Clamped to 1..kMaximumCapacity; drops the oldest records at once, with
  // their rows; every row left counts as shown.
  void SetCapacity(long capacity);
  // Rows anew from every record that `accept` takes, all shown.
  void Rebuild(const std::function<bool(const LogRecord&)>& accept);
  void Clear();

  long Records() const { return static_cast<long>(records_.size()); }
  size_t Bytes() const { return bytes_; }
  long Rows() const { return static_cast<long>(rows_.size()); }
  long ShownRows() const { return shown_; }
  long PendingRows() const { return Rows() - shown_; }
  // Shown rows at the front whose record is gone.
  long StaleRows() const { return stale_; }

  // The record of the row, or null for a stale row or a row past the end.
  LogRecord* RecordOfRow(long row);
  // Takes the stale rows away; how many there were.
  long RemoveStaleRows();
  // The first pending row becomes shown; its index, or -1 when none was pending.
  long ShowNextPending();

 private:
  void DropOldest(long count);

  std::deque<LogRecord> records_;
  uint64_t firstSequence_ = 0;  // of records_.front()
  std::deque<uint64_t> rows_;   // record sequence numbers
  long shown_ = 0;
  long stale_ = 0;  // rows_ front entries below firstSequence_
  long capacity_ = kDefaultCapacity;
  size_t bytes_ = 0;  // TextBytes of the records
};
