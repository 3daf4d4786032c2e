#pragma once
// An output file that replaces the named one only once everything is written:
// the bytes go to a temporary file beside it, which takes the name after a
// complete, checked write. Until then, and after any failure, the file of that
// name stays as it was. A device (such as NUL) is written directly.
#include <windows.h>

#include <cstddef>
#include <string>

class ReplacingOutput {
 public:
  // `path` for the ANSI calls; `shownName` in messages (the name the user
  // gave, where `path` may be its short form).
  ReplacingOutput(std::string path, std::string shownName);
  ~ReplacingOutput();
  ReplacingOutput(const ReplacingOutput&) = delete;
  ReplacingOutput& operator=(const ReplacingOutput&) = delete;

  // Empty on success, else what went wrong.
  std::string Open();
  bool Write(const void* data, size_t size);
  // Replaces the named file; empty on success, else what went wrong (and the
  // named file is as it was).
  std::string Commit();
  // What a failed write met, with the temporary file given up; empty when no write failed.
  std::string WriteFailure();

 private:
  void Discard();

  std::string path_, shownName_, temporary_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
  DWORD writeError_ = ERROR_SUCCESS;
};
