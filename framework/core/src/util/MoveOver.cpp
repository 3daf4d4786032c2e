#include "core/util/MoveOver.h"

namespace {

constexpr DWORD kUsersMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

}  // namespace

bool IsReadOnlyFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

DWORD ReplacingAttributes(DWORD own, DWORD replaced) {
  const DWORD kept = replaced == INVALID_FILE_ATTRIBUTES ? 0 : replaced & kUsersMarks;
  return (own & ~(kUsersMarks | FILE_ATTRIBUTE_NORMAL)) | kept | FILE_ATTRIBUTE_ARCHIVE;
}

DWORD MoveOver(const std::string& finished, const std::string& target, DWORD flags) {
  if (IsReadOnlyFile(target)) return ERROR_ACCESS_DENIED;
  const DWORD found = GetFileAttributesA(target.c_str());
  const bool replacing = found != INVALID_FILE_ATTRIBUTES && (found & FILE_ATTRIBUTE_DIRECTORY) == 0;
  // The finished file takes its attributes first (a move brings its own
  // along), and a failure there leaves the target untouched. One rename puts
  // it in place, so the name always holds a whole file: ReplaceFile, which
  // would keep more of the old file (its ACL, creation time and streams),
  // renames the old file away and then the new one in (Wine does), leaving
  // no file under the name between the two for a reader to find.
  const DWORD own = GetFileAttributesA(finished.c_str());
  if (own == INVALID_FILE_ATTRIBUTES) return GetLastError();
  const DWORD wanted = ReplacingAttributes(own, replacing ? found : INVALID_FILE_ATTRIBUTES);
  if (wanted != own && !SetFileAttributesA(finished.c_str(), wanted)) return GetLastError();
  return MoveFileExA(finished.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | flags) ? ERROR_SUCCESS
                                                                                           : GetLastError();
}
