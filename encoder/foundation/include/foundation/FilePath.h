#pragma once
// A path split into drive, directory, file name and extension. A path of
// more than 256 components, like an empty one, is not valid.
#include <string>

class FilePath {
 public:
  static constexpr int kMaxComponents = 256;

  FilePath() = default;

  // Stores the text and parses it; false when it is not a valid path.
  bool SetPath(const char* text);
  // Takes the other's text when it is valid, else becomes invalid and empty.
  void Assign(const FilePath& other);

  bool IsValid() const { return valid_; }
  const std::string& GetPath() const { return text_; }
  // "file://" and the path with forward slashes; empty for an empty path.
  std::string GetFileUrl() const;

  // "C:" or empty.
  std::string GetDrive() const { return Part(0, driveLength_); }
  // From after the drive up to the file name, separators included.
  std::string GetDirectory() const { return Part(directoryStart_, directoryLength_); }
  // The last component, unless the path ends in a separator.
  std::string GetFileName() const { return Part(nameStart_, nameLength_); }
  // After the last '.' of the file name.
  std::string GetExtension() const { return Part(extensionStart_, extensionLength_); }
  bool IsAbsolute() const { return absolute_; }
  bool IsRelativeWithDrive() const { return relativeWithDrive_; }
  bool EndsWithSeparator() const { return endsWithSeparator_; }

 private:
  std::string Part(size_t start, size_t length) const { return valid_ ? text_.substr(start, length) : std::string(); }
  void Clear();

  std::string text_;
  bool valid_ = false;
  size_t driveLength_ = 0;
  size_t directoryStart_ = 0;
  size_t directoryLength_ = 0;
  size_t nameStart_ = 0;
  size_t nameLength_ = 0;
  size_t extensionStart_ = 0;
  size_t extensionLength_ = 0;
  bool absolute_ = false;
  bool relativeWithDrive_ = false;
  bool endsWithSeparator_ = false;
};

// Whether the path names an existing file (not a folder).
bool FileExists(const char* path);
// Creates one folder (a trailing "\" is dropped first); 1 on success, 0 when
// it fails, also for a folder that exists or whose parent does not.
int MakeDirectory(const char* path);
// The system's temporary folder.
FilePath GetTempDirectory();
