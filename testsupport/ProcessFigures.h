#pragma once
// What this process holds, for benchmarks that check that a repeated user
// action gives everything back: USER and GDI objects, kernel handles and
// memory.
#include <windows.h>

#include <cstddef>

namespace testsupport {

struct ProcessFigures {
  // GetGuiResources, or where it answers 0 (Wine) the windows of the
  // process, top-level and children, and the entries of the process's GDI
  // handle table.
  DWORD userObjects = 0;
  DWORD gdiObjects = 0;
  bool userObjectsAreWindows = false;
  bool gdiObjectsFromTable = false;
  // GetProcessHandleCount, or where it answers 0 (Wine) the process's
  // entries in the system's handle list.
  DWORD kernelHandles = 0;
  bool kernelHandlesFromList = false;
  // The bytes of the blocks in use in every heap of the process, by a walk
  // of the heaps. The bound is on these: they move by exactly what a leak
  // keeps, where the committed figure moves by whole pages and by the free
  // space a heap keeps committed, so two equal rounds can differ by tens of
  // kilobytes. (Wine also answers 0 for PrivateUsage.)
  size_t heapBytes = 0;
  // PrivateUsage, or PagefileUsage where that is 0 (Wine): printed beside
  // the heap, not bounded.
  size_t committedBytes = 0;
};

ProcessFigures MeasureProcess();

// The windows of this process: top-level, message-only and their children.
DWORD WindowsOfProcess();

// The thread-local storage slot that TlsAlloc hands out next, the lowest
// free one: a module that keeps a slot after it unloads raises it for good,
// and the process aborts once every slot is taken.
DWORD NextFreeTlsSlot();

// The threads of this process whose start routine lies in the module's
// image (0 for no module): whether a DLL's code still runs.
size_t ThreadsStartedIn(HMODULE module);

}  // namespace testsupport
