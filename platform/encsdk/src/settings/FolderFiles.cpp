/*
 * Collects the names of the files in one folder that match a pattern, leaving subdirectories out,
 * and sorts them so the order does not depend on the file system.
 */
#include "settings/FolderFiles.h"

#include <algorithm>

#include "core/com/Result.h"

HRESULT ListFolderFiles(std::string& folder, const char* pattern, std::vector<std::string>* names) {
  // An empty folder gets no separator, so the search stays relative to the current directory
  // instead of going to the root.
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  names->clear();
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? S_OK : ResultFromWin32(error);
  }
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names->emplace_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  std::sort(names->begin(), names->end());
  return S_OK;
}
