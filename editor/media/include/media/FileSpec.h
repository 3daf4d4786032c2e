#pragma once
// A file path parsed into drive, folder, separators, name, dot and extension,
// which follow each other in the text in that order. '\' and '/' both
// separate; a leading "\\server" counts as the drive.
#include <windows.h>

#include "media/RefString.h"

namespace editor {

class CFileSpec {
 public:
  // More components than this mark the path not well-formed.
  static constexpr int kMaxComponents = 256;

  CFileSpec() = default;
  CFileSpec(const char* path) { SetPath(path); }  // NOLINT: implicit by design
  CFileSpec(const CRefString& path) { SetPath(path.c_str()); }  // NOLINT
  CFileSpec(const CFileSpec& other) { Assign(other); }
  CFileSpec& operator=(const CFileSpec& other) { return Assign(other); }
  CFileSpec& Assign(const CFileSpec& other);

  HRESULT SetPath(const char* path);

  bool IsValid() const { return !empty_; }
  bool IsWellFormed() const { return wellFormed_; }
  bool IsFolderOnly() const { return folderOnly_; }
  bool IsAbsolute() const { return absolute_; }
  const CRefString& GetPath() const { return path_; }

  CRefString GetDrive() const { return path_.Substring(0, driveLength_); }
  CRefString GetFolderPart() const { return path_.Substring(driveLength_, folderLength_); }
  CRefString GetName() const { return path_.Substring(NameStart(), nameLength_); }
  CRefString GetExtension() const { return path_.Substring(NameStart() + nameLength_ + dot_, extensionLength_); }
  bool HasDot() const { return dot_ != 0; }

  // Drive and folder, without a separator after the folder unless the
  // folder is the root; an empty spec when there is neither.
  CFileSpec GetFolder() const;
  // Name, dot and extension.
  CRefString GetFileName() const;
  // "file://" and the path with every '\' turned into '/'.
  CRefString GetURL() const;
  // Whole paths compared without case; no normalisation.
  bool IsSamePath(const CFileSpec& other) const;
  bool IsSamePathAs(const char* path) const;

 private:
  void Parse();
  int NameStart() const { return driveLength_ + folderLength_ + separatorLength_; }

  CRefString path_;
  bool empty_ = true;
  bool wellFormed_ = false;
  bool folderOnly_ = true;
  bool absolute_ = false;
  int driveLength_ = 0;
  int folderLength_ = 0;
  int separatorLength_ = 0;
  int nameLength_ = 0;
  int dot_ = 0;
  int extensionLength_ = 0;
};

}  // namespace editor
