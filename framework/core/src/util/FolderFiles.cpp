/*
 * Lists the files matching a wildcard pattern, by name without folder and leaving out directories.
 * The search promises no order, hence the sort; no match gives an empty list.
 */
#include "core/util/FolderFiles.h"

#include <windows.h>

#include <algorithm>

std::vector<std::string> SortedFileNames(const std::string& pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}
