#pragma once
// Files named outside the ANSI code page, for tests that run the programs as
// a user does: each beside its best-fit twin, the file the ANSI command line
// would have named instead ("kΩ.kv" spelt "kO.kv"), which a program must
// leave as it was.
#include <string>

namespace testsupport {

class ForeignNames {
 public:
  // A new folder of that name in the temporary folder, removed with all it
  // holds when the object goes.
  explicit ForeignNames(const std::wstring& folder);
  ~ForeignNames();
  ForeignNames(const ForeignNames&) = delete;
  ForeignNames& operator=(const ForeignNames&) = delete;

  // Whether the ANSI code page spells Greek and Cyrillic, when these names
  // test nothing.
  static bool CodePageSpellsThem();
  // The start of a UTF-16 command line that runs a staged program: its path
  // and a space.
  static std::wstring Command(const char* program);
  // The path of a name in the folder (ending with a backslash for "").
  std::wstring Path(const std::wstring& name) const;
  // Writes a file of the folder, or the best-fit twin of a name in it.
  void Write(const std::wstring& name, const std::string& bytes) const;
  void MakeTwin(const std::wstring& name, const std::string& bytes) const;
  // The twin's bytes; "missing" when there is none.
  std::string TwinBytes(const std::wstring& name) const;
  // Writes a file named as the short name the system gives a new file of
  // `name` in the folder (Wine makes it from the long name and keeps it
  // unique only against files of long names), which then answers to that
  // short name; `name` itself is left missing. The short name, or empty when
  // the file system gives none.
  std::wstring MakeAliasTwin(const std::wstring& name, const std::string& bytes) const;
  // A file's bytes; "missing" when there is none.
  std::string Bytes(const std::wstring& name) const;
  // The bytes of the file at a path; "missing" when there is none.
  static std::string BytesAt(const std::wstring& path);

 private:
  std::wstring folder_;
};

}  // namespace testsupport
