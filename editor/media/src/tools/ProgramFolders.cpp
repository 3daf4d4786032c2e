/*
 * Points the DLL paths of types 2, 3 and 4 at the Codecs, Tools and Common folders next to the
 * program, or else at those one level up.
 */
#include "media/ProgramFolders.h"

#include <windows.h>

#include <string>

#include "media/DllAccess.h"

namespace editor {

namespace {

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

void UseFoldersBesideProgram() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A result of MAX_PATH means a cut path. The empty string used instead has no backslash, so no
  // path is set.
  std::string folder(path, length < MAX_PATH ? length : 0);
  const auto slash = folder.find_last_of('\\');
  if (slash == std::string::npos) return;
  folder.resize(slash + 1);
  struct Place {
    unsigned type;
    const char* name;
  };
  for (const Place& place : {Place{2, "Codecs"}, Place{3, "Tools"}, Place{4, "Common"}}) {
    for (const std::string& candidate : {folder + place.name, folder + "..\\" + place.name}) {
      // The first folder found wins; a type with neither keeps its path.
      if (IsFolder(candidate)) {
        GetDllAccessPath().SetPathForType(place.type, candidate.c_str());
        break;
      }
    }
  }
}

}  // namespace editor
