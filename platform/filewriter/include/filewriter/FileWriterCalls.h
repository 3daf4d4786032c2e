#pragma once
// The file-writer stand-in's calls as tests read them back through its
// export ReadFileWriterCalls: one line per call, in the order they came, the
// operation's name and its arguments ("SetLevelMask 0xff00",
// "SetRollTime 2 0 1 0", "SetFileName C:\logs\kestrin.log").
#include <windows.h>

// Copies the lines, each ending in "\n", and a NUL into `buffer`; *size in:
// the buffer's size, out: the size needed. S_FALSE, nothing copied, when the
// buffer is too small. A non-zero `clear` forgets the calls read.
using ReadFileWriterCallsProc = HRESULT(__cdecl*)(char* buffer, ULONG* size, LONG clear);
