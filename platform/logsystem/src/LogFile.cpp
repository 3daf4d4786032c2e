#include "LogFile.h"

#include <algorithm>
#include <vector>

#include "logsystem/LogRecords.h"

namespace {

constexpr char kFullLine[] = "The log file is full: later messages are not written to it.\r\n";

// Removes all but the newest `kept` log files of the folder other than `own`
// (by their last write); a file another process still has open stays.
void RemoveOlderFiles(const std::string& folder, const std::string& own, size_t kept) {
  struct Found {
    std::string path;
    ULONGLONG written;
  };
  std::vector<Found> found;
  WIN32_FIND_DATAA data;
  const HANDLE search = FindFirstFileA((folder + "eqlo3290-*.log").c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string path = folder + data.cFileName;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || lstrcmpiA(path.c_str(), own.c_str()) == 0) continue;
    const FILETIME& written = data.ftLastWriteTime;
    found.push_back({path, (ULONGLONG{written.dwHighDateTime} << 32) | written.dwLowDateTime});
  } while (FindNextFileA(search, &data));
  FindClose(search);
  if (found.size() <= kept) return;
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.written > b.written; });
  for (size_t i = kept; i < found.size(); ++i) DeleteFileA(found[i].path.c_str());
}

}  // namespace

LogFile::LogFile() {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  path_ = std::string(folder) + "eqlo3290-" + std::to_string(GetCurrentProcessId()) + ".log";
  file_ = CreateFileA(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
  RemoveOlderFiles(folder, path_, kLogFilesKept - 1);
}

LogFile::~LogFile() {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

void LogFile::WriteLine(const std::string& line) {
  if (file_ == INVALID_HANDLE_VALUE) return;
  const std::string whole = line + "\r\n";
  std::lock_guard<std::mutex> guard(lock_);
  if (full_) return;
  DWORD written = 0;
  // The last line that fits leaves room for the one that says the file is full.
  if (written_ + whole.size() + (sizeof kFullLine - 1) > kLogFileByteBound) {
    full_ = true;
    WriteFile(file_, kFullLine, sizeof kFullLine - 1, &written, nullptr);
    return;
  }
  WriteFile(file_, whole.data(), static_cast<DWORD>(whole.size()), &written, nullptr);
  written_ += written;
}
