/*
 * Takes a snapshot of what the process holds by asking the documented counters first and counting
 * by hand where they answer 0. MeasureProcess runs the steps in turn and sets a flag beside each
 * count that came from a fallback: a walk over windows, the GDI table or the system's handle list.
 * Routines that the import libraries lack are looked up in ntdll at run time, and a missing one
 * makes its count 0. The window count, the thread count and the TLS probe can also be called
 * alone.
 */
#include "ProcessFigures.h"

// After windows.h, which they need.
#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <vector>

namespace testsupport {

namespace {

// A routine of ntdll that the SDK's import libraries leave out.
template <class Routine>
Routine NtRoutine(const char* name) {
  // Through a function of no arguments, the one cast GCC takes between
  // function pointer types without a warning.
  return reinterpret_cast<Routine>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("ntdll.dll"), name)));
}

BOOL CALLBACK CountChild(HWND, LPARAM count) {
  ++*reinterpret_cast<DWORD*>(count);
  return TRUE;
}

// Adds a window of this process and all its descendants: one with two children, one of which has a
// child, adds 4. EnumChildWindows goes down through grandchildren itself, so CountChild does not
// recurse.
BOOL CALLBACK CountTopLevel(HWND window, LPARAM count) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // TRUE passes over another process's window; FALSE would end the whole enumeration.
  if (process != GetCurrentProcessId()) return TRUE;
  ++*reinterpret_cast<DWORD*>(count);
  EnumChildWindows(window, &CountChild, count);
  return TRUE;
}

// The GDI handle table that the process environment block points to, in
// the layout that 64-bit Windows and Wine share; Wine maps a table of its
// own into each process and leaves the owner 0.
DWORD GdiTableEntries() {
#ifdef _WIN64
  // The fields add up to 24 bytes, and indexing the table relies on exactly that size.
  struct Entry {
    ULONGLONG object;
    USHORT process;
    USHORT count;
    USHORT unique;
    UCHAR type;
    UCHAR flags;
    ULONGLONG user;
  };
  constexpr size_t kTableOffset = 0xF8;
  constexpr size_t kEntries = 0x10000;
  using Query = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
  const auto query = NtRoutine<Query>("NtQueryInformationProcess");
  PROCESS_BASIC_INFORMATION basic{};
  if (!query || query(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) return 0;
  const auto* environment = reinterpret_cast<const unsigned char*>(basic.PebBaseAddress);
  const auto* table = *reinterpret_cast<const Entry* const*>(environment + kTableOffset);
  if (!table) return 0;
  // An entry keeps 16 bits of its owner, so the process id is cut to match: 0x12345 is looked for
  // as 0x2345.
  const auto self = static_cast<USHORT>(GetCurrentProcessId());
  DWORD count = 0;
  for (size_t i = 0; i < kEntries; ++i) {
    if (table[i].type != 0 && (table[i].process == 0 || table[i].process == self)) ++count;
  }
  return count;
#else
  // The offsets above hold for 64-bit only; a 32-bit build reports 0 here, even though the caller
  // marks the figure as taken from the table.
  return 0;
#endif
}

// SystemHandleInformation: one entry per open handle of every process.
DWORD HandlesInSystemList() {
  struct Entry {
    ULONG process;
    BYTE type;
    BYTE flags;
    USHORT value;
    PVOID object;
    ULONG access;
  };
  struct List {
    ULONG count;
    Entry entries[1];
  };
  using Query = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);
  const auto query = NtRoutine<Query>("NtQuerySystemInformation");
  if (!query) return 0;
  constexpr ULONG kSystemHandleInformation = 16;
  constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);
  std::vector<char> buffer(1 << 20);
  LONG status;
  // The list's size is not known beforehand and can change between calls, so the buffer doubles
  // from 1 MiB until the list fits. Any other failure ends the loop and gives 0.
  while ((status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), nullptr)) ==
         kInfoLengthMismatch) {
    buffer.resize(buffer.size() * 2);
  }
  if (status != 0) return 0;
  const auto* list = reinterpret_cast<const List*>(buffer.data());
  DWORD count = 0;
  for (ULONG i = 0; i < list->count; ++i) {
    if (list->entries[i].process == GetCurrentProcessId()) ++count;
  }
  return count;
}

// Adds up the busy blocks only, so free space that a heap keeps does not count. Each heap stays
// locked during its walk, since another thread's allocation could change it between two steps; a
// heap that cannot be locked is left out of the sum.
size_t HeapBytesInUse() {
  // Eight spare places take in heaps created between the two calls; the resize then drops the
  // unused ones.
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 8);
  heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
  size_t bytes = 0;
  for (const HANDLE heap : heaps) {
    if (!HeapLock(heap)) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry)) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
    }
    HeapUnlock(heap);
  }
  return bytes;
}

}  // namespace

DWORD WindowsOfProcess() {
  DWORD count = 0;
  EnumWindows(&CountTopLevel, reinterpret_cast<LPARAM>(&count));
  // Message-only windows are not top-level windows that EnumWindows lists.
  for (HWND window = nullptr; (window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr)) != nullptr;) {
    // Message-only windows of other processes can turn up here too, so they go through the same
    // owner check.
    CountTopLevel(window, reinterpret_cast<LPARAM>(&count));
  }
  return count;
}

// Compares start addresses with the half-open range of the image: for a base of 0x10000000 and a
// size of 0x5000, 0x10004FFF counts and 0x10005000 does not.
size_t ThreadsStartedIn(HMODULE module) {
  MODULEINFO image{};
  if (!module || !GetModuleInformation(GetCurrentProcess(), module, &image, sizeof image)) return 0;
  using QueryThread = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  const auto query = NtRoutine<QueryThread>("NtQueryInformationThread");
  constexpr int kStartAddress = 9;  // ThreadQuerySetWin32StartAddress
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (!query || snapshot == INVALID_HANDLE_VALUE) return 0;
  const auto* base = static_cast<const char*>(image.lpBaseOfDll);
  size_t count = 0;
  THREADENTRY32 entry{};
  // Thread32First fails unless the size is filled in beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    // The snapshot lists the threads of the whole system, whatever process id it was asked for.
    if (entry.th32OwnerProcessID != GetCurrentProcessId()) continue;
    const HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
    // A thread may have ended since the snapshot; one that cannot be opened is not counted.
    if (!thread) continue;
    const char* start = nullptr;
    if (query(thread, kStartAddress, &start, sizeof start, nullptr) == 0 && start >= base &&
        start < base + image.SizeOfImage) {
      ++count;
    }
    CloseHandle(thread);
  }
  CloseHandle(snapshot);
  return count;
}

ProcessFigures MeasureProcess() {
  ProcessFigures figures;
  const HANDLE self = GetCurrentProcess();
  figures.userObjects = GetGuiResources(self, GR_USEROBJECTS);
  // A true count of 0 takes this path as well. The flag matters when comparing rounds, since
  // windows are only some of the USER objects.
  if (figures.userObjects == 0) {
    figures.userObjects = WindowsOfProcess();
    figures.userObjectsAreWindows = true;
  }
  figures.gdiObjects = GetGuiResources(self, GR_GDIOBJECTS);
  if (figures.gdiObjects == 0) {
    figures.gdiObjects = GdiTableEntries();
    figures.gdiObjectsFromTable = true;
  }
  if (!GetProcessHandleCount(self, &figures.kernelHandles) || figures.kernelHandles == 0) {
    figures.kernelHandles = HandlesInSystemList();
    figures.kernelHandlesFromList = true;
  }
  figures.heapBytes = HeapBytesInUse();
  PROCESS_MEMORY_COUNTERS_EX memory{};
  // The size tells the call that the longer structure with PrivateUsage is meant. If the call
  // fails, committedBytes stays 0.
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(self, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
    figures.committedBytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
  }
  return figures;
}

// The slot is given back at once, so the answer is a reading and not a reservation: another thread
// may take it next. With no slot left it is TLS_OUT_OF_INDEXES.
DWORD NextFreeTlsSlot() {
  const DWORD slot = TlsAlloc();
  if (slot != TLS_OUT_OF_INDEXES) TlsFree(slot);
  return slot;
}

}  // namespace testsupport
