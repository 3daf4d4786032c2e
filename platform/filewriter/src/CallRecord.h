#pragma once
// Every call the stand-in objects of this DLL heard, as text lines for tests.
#include <windows.h>

#include <string>

void RecordCall(const std::string& line);
// The lines joined, each ending in "\n"; `clear` forgets them.
std::string RecordedCalls(bool clear);
// The lines and a NUL copied into `buffer`, as a read-back export hands them
// out: *size in, the buffer's size; out, the size needed. S_FALSE, nothing
// copied, when the buffer is too small; a non-zero `clear` forgets the lines.
HRESULT CopyRecordedCalls(char* buffer, ULONG* size, LONG clear);
