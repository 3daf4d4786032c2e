#pragma once
// Writes a file so that a failure leaves the file already there untouched:
// the text goes to a temporary file beside the target, which then replaces
// it by a rename.
#include <windows.h>

#include <cstdio>
#include <functional>

// `write` fills the open file (opened with `mode`, "w" or "wb") and answers
// false when it failed. E_FAIL when the file could not be made, written or
// put in place (a read-only file is not replaced); nothing of it is left
// behind then.
HRESULT WriteReplacingFile(const char* path, const char* mode, const std::function<bool(std::FILE*)>& write);
