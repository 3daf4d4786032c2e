#pragma once
// Temporary files for the tests: a fresh folder per test, removed after, and
// one folder for the fixtures a test program keeps until it ends.
#include <string>
#include <vector>

namespace testsupport {

class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // The folder with a trailing backslash.
  const std::string& Path() const { return path_; }
  std::string File(const char* name) const { return path_ + name; }

 private:
  std::string path_;
};

// A path in the program's fixture folder in the temporary folder, made on
// first use and removed with all it holds when the program ends.
std::string FixturePath(const std::string& name);
std::wstring FixturePathW(const std::wstring& name);

// Names of the files (not folders) in a folder ending in a backslash, sorted.
std::vector<std::string> FileNamesIn(const std::string& folder);
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace testsupport
