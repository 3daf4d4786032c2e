#pragma once
// The stand-in's log file, "eqlo3290-<process id>.log" in the temporary
// folder: one whole line per message, appended under a lock, until the file
// holds kLogFileByteBound bytes; a last line then says that it is full.
// Every process left one behind, never removed: a new one removes all but
// the newest kLogFilesKept - 1 others (those still open stay).
#include <windows.h>

#include <mutex>
#include <string>

class LogFile {
 public:
  LogFile();
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Writes the line and a CR LF in one write.
  void WriteLine(const std::string& line);
  const std::string& Path() const { return path_; }

 private:
  std::mutex lock_;
  std::string path_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
  ULONGLONG written_ = 0;
  bool full_ = false;
};
