#pragma once
// The top-level windows of a process, as a session's end finds them.
#include <windows.h>

#include <vector>

// Hidden ones included.
std::vector<HWND> WindowsOf(DWORD process);
