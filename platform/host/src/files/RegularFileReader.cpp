/*
 * Reads a file in one piece after checking its type and then its size. Each failure puts its
 * reason in *fault; only a failed open also leaves a system error code for the caller.
 */
#include "files/RegularFileReader.h"

#include <windows.h>

#include "core/util/SystemErrorText.h"

bool ReadRegularFile(const std::string& path, long long maxBytes, std::string* bytes, std::string* fault) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // Taken before the text is made and set again after it, since calls in between may change the
    // thread's last error.
    const DWORD error = GetLastError();
    *fault = SystemErrorText(error);
    SetLastError(error);
    return false;
  }
  LARGE_INTEGER size{};
  bool read = false;
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
    *fault = "it is not a regular file";
  } else if (size.QuadPart > maxBytes) {
    *fault = "the file is too large (" + std::to_string(size.QuadPart) + " bytes)";
  } else {
    bytes->assign(static_cast<size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    // An empty file succeeds without a read; otherwise a short read counts as a failure.
    read = bytes->empty() || (ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &got, nullptr) &&
                              got == bytes->size());
    if (!read) *fault = "it cannot be read whole";
  }
  CloseHandle(file);
  SetLastError(ERROR_SUCCESS);
  return read;
}
