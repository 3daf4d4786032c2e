#pragma once
// What the update stand-in was asked, as tests read it back through its
// export ReadUpgradeQueryCalls: one line per call ("SetServer host 80
// /tools/update/tools.html", "SetProduct TaviKestrin", "SetVersion 9.0.1.250",
// "Query"), in the order they came.
//
// Its answers come from "equp3280.ini" beside the DLL, read at each Query:
//   [Query]
//   Answer=9.1.0.300 | unreachable | none   (missing: none)
//   Information=<the offered version's address> (missing: one made from the version)
#include <windows.h>

// Copies the lines, each ending in "\n", and a NUL into `buffer`; *size in:
// the buffer's size, out: the size needed. S_FALSE, nothing copied, when the
// buffer is too small. A non-zero `clear` forgets the calls read.
using ReadUpgradeQueryCallsProc = HRESULT(__cdecl*)(char* buffer, ULONG* size, LONG clear);
