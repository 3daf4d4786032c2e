#pragma once
// File-path helpers of the encoder UI: template file names, and paths
// relative to the install folder. Folder texts end with a backslash.
#include <string>

// 1 when the path names an existing file or folder (a trailing backslash is
// ignored); ".\" always exists.
int PathExists(const char* path);
// Each of / \ : * ? < > | becomes "_".
void ReplaceForbiddenFileChars(std::string& text);
// `directory` + the name with forbidden characters replaced + "." +
// `extension`, only when the directory exists; `path` is left alone and
// false returned otherwise.
bool ComposeFilePath(const char* name, const char* directory, const char* extension, std::string& path);
// 1 when the file was deleted.
int DeleteFileByPath(const char* path);

class InstallDirectory {
 public:
  // The parent of the DT_EncSDK folder, found on the first call.
  static const std::string& Resolve();
  // A null path gives the install folder; "\..." and "X:..." stay as they
  // are; any other path is taken relative to the install folder.
  static std::string MakeAbsolute(const char* path);
  // MakeAbsolute against a given folder.
  static std::string ResolveAgainst(const std::string& directory, const char* path);
};
