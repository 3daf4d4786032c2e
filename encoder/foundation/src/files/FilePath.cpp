/*
 * Splits a path in one walk into drive, directory, name and extension, kept as offsets and lengths
 * into a single stored string. An empty path, or one with too many components, leaves the object
 * cleared and not valid. The free functions after the class ask Windows about real files and
 * folders, which the splitting itself does not touch.
 */
#include "foundation/FilePath.h"

#include <windows.h>

#include "core/text/Dbcs.h"

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

}  // namespace

void FilePath::Clear() {
  *this = FilePath();
}

bool FilePath::SetPath(const char* text) {
  Clear();
  if (!text || !*text) return false;
  text_ = text;
  const char* begin = text_.c_str();
  driveLength_ = text_.size() >= 2 && text_[1] == ':' ? 2 : 0;
  const char* p = begin + driveLength_;
  absolute_ = IsSeparator(*p);
  // "C:notes.txt" is such a path: it has a drive but starts from that drive's current directory.
  relativeWithDrive_ = driveLength_ > 0 && !absolute_;

  // Components: a run of separators, then a run of other characters.
  int components = 0;
  const char* lastRun = nullptr;
  while (*p) {
    if (++components > kMaxComponents) {
      Clear();
      return false;
    }
    while (IsSeparator(*p)) ++p;
    // The name is walked by whole characters, because the second byte of a double-byte character
    // can have the same value as a backslash.
    lastRun = p;
    while (*p && !IsSeparator(*p)) p = DbcsCharNext(p);
  }
  endsWithSeparator_ = IsSeparator(text_.back());
  directoryStart_ = driveLength_;
  // For "C:\dir\a.txt" the name starts at 7 and the directory is the 5 characters "\dir\" from 2;
  // the extension then starts at 9 with length 3. A path that ends in a separator has an empty
  // name, and the directory takes all of the rest.
  nameStart_ = endsWithSeparator_ || !lastRun ? text_.size() : static_cast<size_t>(lastRun - begin);
  nameLength_ = text_.size() - nameStart_;
  directoryLength_ = nameStart_ - directoryStart_;
  if (nameLength_ > 0) {
    const char* dot = DbcsStrRChr(begin + nameStart_, '.');
    if (dot) {
      extensionStart_ = static_cast<size_t>(dot - begin) + 1;
      extensionLength_ = text_.size() - extensionStart_;
    } else {
      extensionStart_ = text_.size();
    }
  } else {
    extensionStart_ = text_.size();
  }
  valid_ = true;
  return true;
}

void FilePath::Assign(const FilePath& other) {
  if (other.valid_) {
    *this = other;
  } else {
    Clear();
  }
}

std::string FilePath::GetFileUrl() const {
  if (text_.empty()) return {};
  std::string url = "file://" + text_;
  for (size_t i = 7; i < url.size(); ++i) {
    if (url[i] == '\\') url[i] = '/';
  }
  return url;
}

bool FileExists(const char* path) {
  const DWORD attributes = path ? GetFileAttributesA(path) : INVALID_FILE_ATTRIBUTES;
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int MakeDirectory(const char* path) {
  if (!path || !*path) return 0;
  std::string folder(path);
  if (folder.back() == '\\') folder.pop_back();
  // An existing folder also gives 0, because CreateDirectoryA fails on it.
  return CreateDirectoryA(folder.c_str(), nullptr) ? 1 : 0;
}

FilePath GetTempDirectory() {
  char folder[MAX_PATH + 1] = {};
  FilePath path;
  if (GetTempPathA(MAX_PATH, folder)) path.SetPath(folder);
  return path;
}
