#pragma once
// Writing all of a buffer to a file handle. A write that the system cuts
// short (a disk filling up) leaves no error of its own; the write of the rest
// gives the reason.
#include <windows.h>

#include <cstddef>

// ERROR_SUCCESS once every byte is written; else the system's error of the
// write that failed, or ERROR_DISK_FULL for a write that took nothing and
// named none.
DWORD WriteWhole(HANDLE file, const void* data, std::size_t size);
