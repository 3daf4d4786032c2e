#pragma once
// Replacing a file by moving a finished one over it, as Windows does it: a
// target marked read-only is refused. Wine lets such a move through, and the
// file that takes the target's place comes out writable.
#include <windows.h>

#include <string>

// Whether a file is there and marked read-only.
bool IsReadOnlyFile(const std::string& path);
// Moves `finished` over `target` (MOVEFILE_REPLACE_EXISTING and `flags`);
// ERROR_SUCCESS, ERROR_ACCESS_DENIED for a read-only target, which stays as
// it is, or the system's error of the move. The new file keeps the
// attributes of the one it replaces (hidden, system, archive).
DWORD MoveOver(const std::string& finished, const std::string& target, DWORD flags = 0);
