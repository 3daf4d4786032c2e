#pragma once
// The messages the stand-in received: the most recent ones in a bounded
// store and every one in the log file, each text cut, marked, to the size a
// record shows: whole, a flood of long messages filled the disk (a file of
// 977 MB for 1,024 messages of 1 MB).
#include <windows.h>

#include <deque>
#include <mutex>
#include <string>

#include "LogFile.h"
#include "logsystem/LogRecords.h"

struct LogEntry {
  DWORD thread = 0;
  DWORD parentThread = 0;
  std::string threadName;  // as named when the message came, empty when not
  unsigned long logClass = 0;
  int area = 0;
  int messageNumber = 0;
  int line = 0;
  std::string file;
  std::string source;
  std::string text;
};

class LogStore {
 public:
  static constexpr size_t kCapacity = 1000;

  // The text as the store and the file keep it: cut to a record's field
  // between whole characters of the ANSI code page, which the texts are in,
  // ending with " [cut]" when it was longer.
  static std::string Kept(const char* text, size_t size);

  // Keeps the entry, its text as Kept gives it (dropping the oldest beyond
  // the capacity), and writes its line.
  void Add(LogEntry entry);
  size_t Count();
  ULONG Received();
  bool Copy(size_t index, LogRecordView& view);
  void Clear();
  const std::string& FilePath() const { return file_.Path(); }

 private:
  std::mutex lock_;
  std::deque<LogEntry> entries_;
  ULONG received_ = 0;
  LogFile file_;
};
