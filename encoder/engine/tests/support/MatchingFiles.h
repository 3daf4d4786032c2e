#pragma once
// Counting the files a pattern matches ("*.tmp" in the working folder).
#include <windows.h>

inline int CountMatchingFiles(const char* pattern) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  do ++count;
  while (FindNextFileA(search, &found));
  FindClose(search);
  return count;
}
