/*
 * Writes a whole buffer to a file handle, looping because WriteFile takes a 32-bit count and may
 * accept less than it is offered.
 */
#include "core/util/WholeWrite.h"

DWORD WriteWhole(HANDLE file, const void* data, std::size_t size) {
  const BYTE* bytes = static_cast<const BYTE*>(data);
  while (size > 0) {
    const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(file, bytes, chunk, &written, nullptr)) return GetLastError();
    // Success with no progress would loop forever.
    if (written == 0) return ERROR_DISK_FULL;
    bytes += written;
    size -= written;
  }
  return ERROR_SUCCESS;
}
