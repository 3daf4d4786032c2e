#include "core/util/MoveOver.h"

bool IsReadOnlyFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

DWORD MoveOver(const std::string& finished, const std::string& target, DWORD flags) {
  if (IsReadOnlyFile(target)) return ERROR_ACCESS_DENIED;
  // A move brings the finished file's own attributes along, so a hidden or
  // system file of the user's would come out plain: the finished file takes
  // them first, and a failure there leaves the target untouched.
  constexpr DWORD kKept =
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD replaced = GetFileAttributesA(target.c_str());
  if (replaced != INVALID_FILE_ATTRIBUTES && (replaced & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    const DWORD own = GetFileAttributesA(finished.c_str());
    if (own == INVALID_FILE_ATTRIBUTES) return GetLastError();
    const DWORD wanted = (own & ~kKept) | (replaced & kKept);
    if (wanted != own && !SetFileAttributesA(finished.c_str(), wanted != 0 ? wanted : FILE_ATTRIBUTE_NORMAL)) {
      return GetLastError();
    }
  }
  return MoveFileExA(finished.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | flags) ? ERROR_SUCCESS
                                                                                           : GetLastError();
}
