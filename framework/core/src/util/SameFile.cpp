#include "core/util/SameFile.h"

#include <windows.h>

#include "core/util/AnsiPath.h"

namespace {

HANDLE OpenForQuery(const std::wstring& path) {
  // No access rights asked: a file another program holds open still answers,
  // and nothing is truncated or made.
  return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::wstring FullPath(const std::wstring& path) {
  wchar_t full[MAX_PATH];
  const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
  return length == 0 || length >= MAX_PATH ? path : std::wstring(full, length);
}

}  // namespace

bool IsSameFile(const std::wstring& first, const std::wstring& second) {
  const HANDLE a = OpenForQuery(first);
  const HANDLE b = OpenForQuery(second);
  bool same = false;
  if (a != INVALID_HANDLE_VALUE && b != INVALID_HANDLE_VALUE) {
    BY_HANDLE_FILE_INFORMATION infoA{}, infoB{};
    same = GetFileInformationByHandle(a, &infoA) && GetFileInformationByHandle(b, &infoB) &&
           infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber && infoA.nFileIndexHigh == infoB.nFileIndexHigh &&
           infoA.nFileIndexLow == infoB.nFileIndexLow;
  } else {
    same = lstrcmpiW(FullPath(first).c_str(), FullPath(second).c_str()) == 0;
  }
  if (a != INVALID_HANDLE_VALUE) CloseHandle(a);
  if (b != INVALID_HANDLE_VALUE) CloseHandle(b);
  return same;
}

// The ANSI calls take a path in the code page as WidenAnsi reads it.
bool IsSameFile(const std::string& first, const std::string& second) {
  return IsSameFile(WidenAnsi(first), WidenAnsi(second));
}
