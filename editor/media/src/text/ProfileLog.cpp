/*
 * Writes tab-separated timing lines to a text file, provided that a registry key turns profiling
 * on. The shared video log is opened at its first use; with no file open, Write does nothing, so
 * callers need no check of their own.
 */
#include "media/ProfileLog.h"

#include <windows.h>

namespace editor {

namespace {

constexpr char kProfilingKey[] = "Software\\Morvane\\TaviKestrin\\UseProfilingStatistics";

bool KeyExists() {
  HKEY key = nullptr;
  if (RegOpenKeyA(HKEY_CLASSES_ROOT, kProfilingKey, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

}  // namespace

bool ProfileLog::ProfilingEnabled() {
  // The key's existence alone decides, and it is looked up once per process, so adding it later
  // takes effect at the next start.
  static const bool enabled = KeyExists();
  return enabled;
}

ProfileLog& ProfileLog::Video() {
  static ProfileLog log;
  static const bool opened = ProfilingEnabled() && log.Open(kFileName, "Video Encode Times");
  (void)opened;
  return log;
}

bool ProfileLog::Open(const char* fileName, const char* title) {
  Close();
  file_ = std::fopen(fileName, "w");
  if (file_ == nullptr) return false;
  LARGE_INTEGER frequency = {};
  QueryPerformanceFrequency(&frequency);
  std::fprintf(file_, "%s\n\n", title);
  std::fprintf(file_, "Timer Frequency:\t%lld\tticks per second\n", static_cast<long long>(frequency.QuadPart));
  std::fprintf(file_, "\nOperation\tStart\tEnd\n");
  std::fflush(file_);
  return true;
}

void ProfileLog::Write(const char* operation, std::int64_t start, std::int64_t end) {
  if (file_ == nullptr) return;
  std::fprintf(file_, "%s\t%lld\t%lld\n", operation, static_cast<long long>(start), static_cast<long long>(end));
  // Flushing every line keeps the ones already written if the program ends abnormally.
  std::fflush(file_);
}

void ProfileLog::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace editor
