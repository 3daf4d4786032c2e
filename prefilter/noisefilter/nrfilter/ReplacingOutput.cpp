/*
 * Keeps three pieces of state in step: the open handle, the name of the temporary file, which
 * stays empty for a device, and the first write error. Open sets the first two, Write records the
 * error, and Commit closes the handle and renames the file only when no step failed. Failed
 * commits and the destructor go through Discard, which gives up whatever is still held and can be
 * called repeatedly.
 */
#include "ReplacingOutput.h"

#include <utility>

#include "core/util/MoveOver.h"
#include "core/util/SystemErrorText.h"
#include "core/util/WholeWrite.h"

namespace {

HANDLE OpenForQuery(const std::string& path) {
  // No access rights asked: a file another program holds open still answers.
  return CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool IsDevice(const std::string& path) {
  const HANDLE file = OpenForQuery(path);
  // A name that does not exist yet cannot be opened, so it counts as no device and takes the
  // temporary route.
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool device = GetFileType(file) != FILE_TYPE_DISK;
  CloseHandle(file);
  return device;
}

std::string Folder(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  // The separator is kept: "C:\v\out.yuv" gives "C:\v\", while a bare "out.yuv" gives ".".
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

std::string Reason(DWORD error) { return SystemErrorText(error); }

}  // namespace

ReplacingOutput::ReplacingOutput(std::string path, std::string shownName)
    : path_(std::move(path)), shownName_(std::move(shownName)) {}

ReplacingOutput::~ReplacingOutput() { Discard(); }

std::string ReplacingOutput::Open() {
  if (IsDevice(path_)) {
    file_ = CreateFileA(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE) return "cannot open '" + shownName_ + "' for writing: " + Reason(GetLastError());
    return {};
  }
  char temporary[MAX_PATH];
  if (!GetTempFileNameA(Folder(path_).c_str(), "nrf", 0, temporary)) {
    return "cannot open '" + shownName_ + "' for writing: no temporary file beside it: " + Reason(GetLastError());
  }
  temporary_ = temporary;
  // GetTempFileNameA has already created the file, hence TRUNCATE_EXISTING.
  file_ = CreateFileA(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file_ == INVALID_HANDLE_VALUE) {
    // Taken before Discard, whose own system calls may overwrite the last error.
    const DWORD error = GetLastError();
    Discard();
    return "cannot open '" + shownName_ + "' for writing: " + Reason(error);
  }
  return {};
}

bool ReplacingOutput::Write(const void* data, size_t size) {
  // Once a write has failed, later ones are not tried, so the first error is the one reported and
  // no bytes land after a gap.
  if (writeError_ == ERROR_SUCCESS) writeError_ = WriteWhole(file_, data, size);
  return writeError_ == ERROR_SUCCESS;
}

std::string ReplacingOutput::Commit() {
  if (file_ == INVALID_HANDLE_VALUE) return "'" + shownName_ + "' is not open";
  DWORD error = writeError_;
  // Flushing a device such as NUL is refused, and means nothing there.
  if (error == ERROR_SUCCESS && !temporary_.empty() && !FlushFileBuffers(file_)) error = GetLastError();
  // The temporary file was opened without sharing, so it must be closed before it can be renamed.
  if (!CloseHandle(file_) && error == ERROR_SUCCESS) error = GetLastError();
  file_ = INVALID_HANDLE_VALUE;
  if (error == ERROR_SUCCESS && !temporary_.empty()) error = MoveOver(temporary_, path_, MOVEFILE_WRITE_THROUGH);
  if (error != ERROR_SUCCESS) {
    Discard();
    return "cannot write '" + shownName_ + "': " + Reason(error);
  }
  // The temporary name has been moved away; left set, it would make the destructor try to delete
  // it.
  temporary_.clear();
  return {};
}

std::string ReplacingOutput::WriteFailure() {
  if (writeError_ == ERROR_SUCCESS) return {};
  Discard();
  return "cannot write '" + shownName_ + "': " + Reason(writeError_);
}

void ReplacingOutput::Discard() {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
  if (!temporary_.empty()) DeleteFileA(temporary_.c_str());
  temporary_.clear();
}
