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
  explicit ReplacingOutput(std::string path);
  ~ReplacingOutput();
  ReplacingOutput(const ReplacingOutput&) = delete;
  ReplacingOutput& operator=(const ReplacingOutput&) = delete;

  // Empty on success, else what went wrong.
  std::string Open();
  bool Write(const void* data, size_t size);
  std::string Commit();

 private:
  void Discard();

  std::string path_, temporary_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
  DWORD writeError_ = ERROR_SUCCESS;
};

// Whether two paths name one file (through links, other spellings or case):
// false when either cannot be opened.
bool IsSameFile(const std::string& first, const std::string& second);
