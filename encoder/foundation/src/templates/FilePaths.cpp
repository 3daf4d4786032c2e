/*
 * Builds and checks the paths of settings files and finds the folder that relative paths start
 * from. Folders are expected to end in a backslash, because ComposeFilePath and ResolveAgainst
 * join the texts without adding a separator.
 */
#include "foundation/FilePaths.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "core/DllAccessPath.h"

int PathExists(const char* path) {
  if (!path) return 0;
  if (std::strcmp(path, ".\\") == 0) return 1;
  std::string checked = path;
  if (!checked.empty() && checked.back() == '\\') checked.pop_back();
  return GetFileAttributesA(checked.c_str()) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

void ReplaceForbiddenFileChars(std::string& text) {
  for (char& c : text) {
    // strchr also finds the terminating zero, so a zero character inside the text needs the second
    // test.
    if (std::strchr("/\\:*?<>|", c) && c != '\0') c = '_';
  }
}

// When false is returned, path keeps its former value.
bool ComposeFilePath(const char* name, const char* directory, const char* extension, std::string& path) {
  if (!name || !directory || !extension || !PathExists(directory)) return false;
  std::string fileName = name;
  ReplaceForbiddenFileChars(fileName);
  path = std::string(directory) + fileName + "." + extension;
  return true;
}

int DeleteFileByPath(const char* path) { return path && DeleteFileA(path) ? 1 : 0; }

const std::string& InstallDirectory::Resolve() {
  // Worked out once, at the first call, and kept for the life of the process.
  static const std::string directory = [] {
    const char* sdk = GetDllAccessPath().GetPathForType(DT_EncSDK);
    std::string folder = sdk ? sdk : "";
    // The last backslash that is not the final character ends the parent.
    const size_t searchEnd = folder.empty() ? 0 : folder.size() - 1;
    const size_t cut = searchEnd ? folder.rfind('\\', searchEnd - 1) : std::string::npos;
    return cut == std::string::npos ? folder : folder.substr(0, cut + 1);
  }();
  return directory;
}

std::string InstallDirectory::MakeAbsolute(const char* path) { return ResolveAgainst(Resolve(), path); }

std::string InstallDirectory::ResolveAgainst(const std::string& directory, const char* path) {
  if (!path) return directory;
  std::string result;
  const size_t length = std::strlen(path);
  if (length > 1 && (path[0] == '\\' || path[1] == ':')) {
    result = path;
  } else {
    std::string base = directory;
    const char* rest = path;
    for (;;) {
      if (std::strncmp(rest, ".\\", 2) == 0) {
        rest += 2;
      } else if (std::strncmp(rest, "..\\", 3) == 0) {
        rest += 3;
        // Drops the last folder: the text after the backslash before the final one.
        if (base.size() > 1) {
          const size_t cut = base.rfind('\\', base.size() - 2);
          if (cut != std::string::npos) base.resize(cut + 1);
        }
      } else {
        break;
      }
    }
    result = base + rest;
  }
  std::replace(result.begin(), result.end(), '/', '\\');
  return result;
}
