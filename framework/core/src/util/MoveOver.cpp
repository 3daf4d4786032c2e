#include "core/util/MoveOver.h"

#include "core/util/AnsiPath.h"
#include "core/util/FileBeside.h"

namespace {

constexpr DWORD kUsersMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// ReplaceFile without a backup name leaves no target at all when the new
// file cannot follow the old one's rename. With one, the user's file is
// either where it was or under the backup name, whence it goes back. The
// new file takes the name it is handed once the user's has left it (Wine
// renames one, then the other): a short form, which only the user's file
// answers to, would name a file of its own, so the target goes by its long
// name.
DWORD Replace(const std::string& finished, const std::string& target) {
  const std::wstring replaced = LongPath(target);
  const std::string backup = MakeFileBeside(target, "old");
  if (backup.empty()) return GetLastError();
  const std::wstring backupPath = WidenAnsi(backup);
  if (ReplaceFileW(replaced.c_str(), WidenAnsi(finished).c_str(), backupPath.c_str(), 0, nullptr, nullptr)) {
    DeleteFileW(backupPath.c_str());
    return ERROR_SUCCESS;
  }
  const DWORD error = GetLastError();
  // The user's file went to the backup name and the new one could not
  // follow: it goes back, or stays there when even that fails, never deleted.
  const bool displaced =
      error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 && GetFileAttributesW(replaced.c_str()) == INVALID_FILE_ATTRIBUTES;
  if (!displaced || MoveFileExW(backupPath.c_str(), replaced.c_str(), 0)) DeleteFileW(backupPath.c_str());
  return error;
}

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
  // The finished file takes its attributes first (a move or Wine's
  // ReplaceFile brings its own along), and a failure there leaves the target
  // untouched.
  const DWORD own = GetFileAttributesA(finished.c_str());
  if (own == INVALID_FILE_ATTRIBUTES) return GetLastError();
  const DWORD wanted = ReplacingAttributes(own, replacing ? found : INVALID_FILE_ATTRIBUTES);
  if (wanted != own && !SetFileAttributesA(finished.c_str(), wanted)) return GetLastError();
  if (replacing) return Replace(finished, target);
  return MoveFileExA(finished.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | flags) ? ERROR_SUCCESS
                                                                                           : GetLastError();
}
