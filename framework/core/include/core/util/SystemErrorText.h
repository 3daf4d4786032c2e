#pragma once
// The system's own words for an error code, for reports a user reads.
#include <windows.h>

#include <string>

// The message text of `code` without its trailing line break, or
// "system error <code>" when the system has none.
std::string SystemErrorText(DWORD code);
