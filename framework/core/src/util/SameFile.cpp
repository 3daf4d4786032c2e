#include "core/util/SameFile.h"

#include <windows.h>

namespace {

HANDLE OpenForQuery(const std::string& path) {
  // No access rights asked: a file another program holds open still answers.
  return CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::string FullPath(const std::string& path) {
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  return length == 0 || length >= MAX_PATH ? path : std::string(full, length);
}

}  // namespace

bool IsSameFile(const std::string& first, const std::string& second) {
  const HANDLE a = OpenForQuery(first);
  const HANDLE b = OpenForQuery(second);
  bool same = false;
  if (a != INVALID_HANDLE_VALUE && b != INVALID_HANDLE_VALUE) {
    BY_HANDLE_FILE_INFORMATION infoA{}, infoB{};
    same = GetFileInformationByHandle(a, &infoA) && GetFileInformationByHandle(b, &infoB) &&
           infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber && infoA.nFileIndexHigh == infoB.nFileIndexHigh &&
           infoA.nFileIndexLow == infoB.nFileIndexLow;
  } else {
    same = lstrcmpiA(FullPath(first).c_str(), FullPath(second).c_str()) == 0;
  }
  if (a != INVALID_HANDLE_VALUE) CloseHandle(a);
  if (b != INVALID_HANDLE_VALUE) CloseHandle(b);
  return same;
}
