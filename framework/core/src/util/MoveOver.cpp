#include "core/util/MoveOver.h"

bool IsReadOnlyFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

DWORD MoveOver(const std::string& finished, const std::string& target, DWORD flags) {
  if (IsReadOnlyFile(target)) return ERROR_ACCESS_DENIED;
  return MoveFileExA(finished.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | flags) ? ERROR_SUCCESS
                                                                                           : GetLastError();
}
