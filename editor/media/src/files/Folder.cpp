/*
 * Works on one folder path and at most one open directory search. FindFirst opens the search and
 * FindNext continues it; both pass their entry to Report, which skips dot entries and builds the
 * full path. DeleteTree walks a folder with these methods, and SetToTempFolder tests its
 * candidates with SetFolder and HasFreeSpace.
 */
#include "media/Folder.h"

#include <direct.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace editor {

namespace {

constexpr int kReadWrite = _S_IREAD | _S_IWRITE;  // 0x180
constexpr int kReadOnly = _S_IREAD;               // 0x100

bool StartsWithDrive(const char* path) { return path != nullptr && path[0] != '\0' && path[1] == ':'; }

bool IsDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

}  // namespace

CFolder::~CFolder() { CloseSearch(); }

void CFolder::CloseSearch() {
  if (search_ != INVALID_HANDLE_VALUE) FindClose(search_);
  search_ = INVALID_HANDLE_VALUE;
}

// Brings the path to one form: "C:" becomes "C:\", since a bare drive means its current folder,
// and "C:\dir\" loses its last backslash. The length test spares the root "C:\".
void CFolder::SetFolder(const char* path) {
  path_ = path;
  const int length = path_.GetLength();
  if (length == 2 && path_.c_str()[1] == ':') {
    path_ += '\\';
  } else if (length > 3 && path_.c_str()[length - 1] == '\\') {
    path_ = path_.Left(length - 1);
  }
}

// Tries the TEMP variable, then the module's folder, then the Windows folder, and takes the first
// that exists and has free space. If none does, the path ends up empty and the result is 0. The
// subfolder is appended but not created here.
int CFolder::SetToTempFolder(HMODULE module, const char* subfolder) {
  bool found = false;
  if (const char* temp = std::getenv("TEMP"); temp != nullptr && *temp != '\0') {
    SetFolder(temp);
    found = HasFreeSpace() != 0;
  }
  char path[MAX_PATH];
  if (!found && module != nullptr) {
    const DWORD length = GetModuleFileNameA(module, path, sizeof path);
    // A length equal to the buffer size means the name was cut off.
    if (length > 0 && length < sizeof path) {
      if (char* slash = std::strrchr(path, '\\')) *slash = '\0';
      SetFolder(path);
      found = HasFreeSpace() != 0;
    }
  }
  if (!found) {
    const UINT length = GetWindowsDirectoryA(path, sizeof path);
    if (length > 0 && length < sizeof path) {
      SetFolder(path);
      found = HasFreeSpace() != 0;
    }
  }
  if (!found) {
    path_.Empty();
    return 0;
  }
  if (subfolder != nullptr && *subfolder != '\0') {
    // A root such as "C:\" already ends in a backslash.
    if (path_.c_str()[path_.GetLength() - 1] != '\\') path_ += '\\';
    path_ += subfolder;
  }
  return 1;
}

int CFolder::Create() { return _mkdir(path_.c_str()) == 0 ? 1 : 0; }

int CFolder::Exists() {
  const char* path = path_.c_str();
  // Paths starting with a dot are refused, relative ones like ".\dir" included.
  if (path[0] == '\0' || path[0] == '.') return 0;
  // FindFirstFileA can't look up a root directory, so the drive type decides. A CD-ROM root counts
  // as not existing.
  if (path_.GetLength() == 3 && path[1] == ':' && path[2] == '\\') {
    switch (GetDriveTypeA(path)) {
      case DRIVE_FIXED:
      case DRIVE_REMOTE:
      case DRIVE_REMOVABLE:
      case DRIVE_RAMDISK:
        return 1;
      default:
        return 0;
    }
  }
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA(path, &entry);
  if (search == INVALID_HANDLE_VALUE) return 0;
  // This lookup has its own handle, so a running search_ isn't disturbed.
  FindClose(search);
  return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 1 : 0;
}

int CFolder::IsRemovable() {
  if (!StartsWithDrive(path_.c_str())) return 0;
  const char root[] = {path_.c_str()[0], ':', '\\', '\0'};
  const UINT type = GetDriveTypeA(root);
  return type == DRIVE_CDROM || type == DRIVE_REMOVABLE ? 1 : 0;
}

int CFolder::HasFreeSpace() {
  if (!Exists()) return 0;
  // For "C:\Temp" the mark is found at 1 and the root is the first 3 characters, "C:\". A path
  // without ":\" is passed on whole.
  const int rootEnd = path_.Find(":\\");
  const CRefString root = rootEnd >= 0 ? path_.Left(rootEnd + 2) : path_;
  DWORD sectors = 0, bytes = 0, freeClusters = 0, clusters = 0;
  if (!GetDiskFreeSpaceA(root.c_str(), &sectors, &bytes, &freeClusters, &clusters)) return 0;
  return freeClusters != 0 ? 1 : 0;
}

int CFolder::Report(WIN32_FIND_DATAA& entry, char* buffer, int bufferSize) {
  // Without this skip, DeleteTree would descend into the same folder again or into its parent.
  while (IsDotEntry(entry.cFileName)) {
    if (!FindNextFileA(search_, &entry)) return kFoundNothing;
  }
  const int folderLength = path_.GetLength();
  const int nameLength = static_cast<int>(std::strlen(entry.cFileName));
  // Folder, separator, name and NUL, or nothing at all.
  if (buffer != nullptr && folderLength + 1 + nameLength + 1 <= bufferSize) {
    std::memcpy(buffer, path_.c_str(), folderLength);
    buffer[folderLength] = '\\';
    std::memcpy(buffer + folderLength + 1, entry.cFileName, nameLength + 1);
  }
  return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? kFoundFolder : kFoundFile;
}

int CFolder::FindFirst(const char* pattern, char* buffer, int bufferSize) {
  CloseSearch();
  CRefString query = path_ + "\\";
  query += pattern;
  WIN32_FIND_DATAA entry;
  search_ = FindFirstFileA(query.c_str(), &entry);
  // On success the handle stays open for FindNext, until CloseSearch runs.
  if (search_ == INVALID_HANDLE_VALUE) return kFoundNothing;
  return Report(entry, buffer, bufferSize);
}

int CFolder::FindNext(char* buffer, int bufferSize) {
  if (search_ == INVALID_HANDLE_VALUE) return kFoundNothing;
  WIN32_FIND_DATAA entry;
  if (!FindNextFileA(search_, &entry)) return kFoundNothing;
  return Report(entry, buffer, bufferSize);
}

int CFolder::Remove() {
  // An open search handle keeps the directory in use, and _rmdir would fail.
  CloseSearch();
  return _rmdir(path_.c_str()) == 0 ? 1 : 0;
}

int CFolder::DeleteTree(int recurse) {
  // A folder that isn't there counts as already deleted.
  if (!Exists()) return 1;
  if (recurse != 0) {
    char entry[MAX_PATH * 2];
    for (int found = FindFirst("*", entry, sizeof entry); found != kFoundNothing; found = FindNext(entry, sizeof entry)) {
      if (found == kFoundFolder) {
        // The child has its own search handle, so the outer enumeration can go on after it.
        CFolder child;
        child.SetFolder(entry);
        child.DeleteTree(1);
      } else {
        DeleteFile(entry);
      }
    }
  }
  return Remove();
}

int CFolder::DeleteFile(const char* name) {
  if (name == nullptr) return 1;
  // Entries from FindFirst on a drive path are already complete and used as they are; other names
  // are taken relative to this folder.
  const CRefString path = StartsWithDrive(name) ? CRefString(name) : path_ + "\\" + name;
  // Windows refuses to delete a read-only file, so the attribute is cleared first.
  _chmod(path.c_str(), kReadWrite);
  // Other errors, such as a file that doesn't exist, count as success.
  if (_unlink(path.c_str()) != 0 && errno == EACCES) return 0;
  return 1;
}

void CFolder::GetCurrent() {
  char path[MAX_PATH];
  if (_getcwd(path, sizeof path) != nullptr) path_ = path;
}

int CFolder::SetCurrent() { return _chdir(path_.c_str()) == 0 ? 1 : 0; }

HRESULT CFolder::Rename(const char* from, const char* to) { return RenameFile(from, to); }

HRESULT RenameFile(const char* from, const char* to) {
  if (from == nullptr || to == nullptr) return E_FAIL;
  bool keepReadOnly = false;
  // On Windows rename fails when the target exists, so the target goes first. EACCES may mean it
  // is read-only, hence one more try after _chmod.
  if (_unlink(to) != 0 && errno == EACCES) {
    _chmod(to, kReadWrite);
    if (_unlink(to) != 0 && errno == EACCES) return E_FAIL;
    keepReadOnly = true;
  }
  if (std::rename(from, to) != 0) return E_FAIL;
  // The new file takes over the read-only state of the one it replaced.
  if (keepReadOnly) _chmod(to, kReadOnly);
  return S_OK;
}

}  // namespace editor

