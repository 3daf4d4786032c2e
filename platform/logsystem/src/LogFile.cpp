#include "LogFile.h"

LogFile::LogFile() {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  path_ = std::string(folder) + "eqlo3290-" + std::to_string(GetCurrentProcessId()) + ".log";
  file_ = CreateFileA(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
}

LogFile::~LogFile() {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

void LogFile::WriteLine(const std::string& line) {
  if (file_ == INVALID_HANDLE_VALUE) return;
  const std::string whole = line + "\r\n";
  std::lock_guard<std::mutex> guard(lock_);
  DWORD written = 0;
  WriteFile(file_, whole.data(), static_cast<DWORD>(whole.size()), &written, nullptr);
}
