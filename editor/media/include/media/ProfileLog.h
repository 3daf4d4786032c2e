#pragma once
// The process-wide profiling log of video encode times, "pstat_video.log",
// written only when the key "Software\Morvane\TaviKestrin\UseProfilingStatistics"
// exists under HKEY_CLASSES_ROOT. Rows are "operation<TAB>start<TAB>end",
// flushed as they are written; the log closes at exit.
#include <cstdint>
#include <cstdio>

namespace editor {

class ProfileLog {
 public:
  static constexpr char kFileName[] = "pstat_video.log";

  // The video log; it opens itself on first use when profiling is on.
  static ProfileLog& Video();
  // Whether the profiling key exists (looked at once per process).
  static bool ProfilingEnabled();

  ~ProfileLog() { Close(); }

  // Starts the file with its title, the timer frequency and the column names.
  bool Open(const char* fileName, const char* title);
  void Write(const char* operation, std::int64_t start, std::int64_t end);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace editor
