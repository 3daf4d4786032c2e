#pragma once
// Replacing a file by putting a finished one in its place, as Windows does
// it: a target marked read-only is refused (Wine lets such a move through,
// and the file that takes the target's place comes out writable), and the
// new file keeps the user's marks of the one it replaces.
#include <windows.h>

#include <string>

// Whether a file is there and marked read-only.
bool IsReadOnlyFile(const std::string& path);

// The attributes a finished file is given before it takes the place of a
// file whose attributes are `replaced` (INVALID_FILE_ATTRIBUTES where there
// is none): the user's hidden, system and not-indexed marks stay, archive is
// set, as Windows sets it on every write (an incremental backup takes only
// files that carry it), and the rest are the finished file's `own`.
DWORD ReplacingAttributes(DWORD own, DWORD replaced);

// Puts `finished` in the place of `target` by one rename (MoveFileEx with
// MOVEFILE_REPLACE_EXISTING and `flags`). ERROR_SUCCESS,
// ERROR_ACCESS_DENIED for a read-only target, or the system's error; on a
// failure `target` is as it was and `finished` is still there.
DWORD MoveOver(const std::string& finished, const std::string& target, DWORD flags = 0);
