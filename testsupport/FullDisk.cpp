/*
 * Points one module's import of WriteFile at a function that accepts a given number of bytes and
 * then fails as a full disk does. The constructor finds the slot in the loaded module's import
 * table and swaps it, and the destructor puts the old address back. The room and the system
 * function are shared by the whole process without a lock, so keep one FullDisk alive at a time
 * and write from one thread.
 */
#include "FullDisk.h"

#include <cstring>

namespace testsupport {

namespace {

// Counted over all handles the module writes to, not per file.
std::uint64_t roomLeft = 0;
// The system's WriteFile: the redirected module may be this program itself,
// whose own calls the redirect takes too.
using WriteFileFunction = BOOL(WINAPI*)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
WriteFileFunction systemWrite = nullptr;

BOOL WINAPI WriteToFullDisk(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD written, LPOVERLAPPED overlapped) {
  // A write of 0 bytes still goes through when the disk is full.
  if (roomLeft == 0 && count != 0) {
    if (written != nullptr) *written = 0;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  // With room for 10, a write of 16 succeeds but reports 10 written; the next one fails with
  // ERROR_DISK_FULL.
  const DWORD fits = count <= roomLeft ? count : static_cast<DWORD>(roomLeft);
  DWORD done = 0;
  const BOOL ok = systemWrite(file, buffer, fits, &done, overlapped);
  roomLeft -= done;
  if (written != nullptr) *written = done;
  return ok;
}

// The module's import slot of kernel32's WriteFile, or null.
void** WriteFileSlot(HMODULE module) {
  auto* base = reinterpret_cast<BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return nullptr;
  for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name != 0;
       ++entry) {
    if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), "kernel32.dll") != 0) continue;
    // The two tables run in step: the loader overwrites the slots with addresses, so the names
    // must come from the other one.
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      // An import by ordinal has no name to compare.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "WriteFile") == 0) {
        return reinterpret_cast<void**>(&slots->u1.Function);
      }
    }
  }
  return nullptr;
}

void SetImportSlot(void** slot, void* value) {
  DWORD old = 0;
  // The import table may be read-only, so it is opened for the one store.
  VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
  *slot = value;
  VirtualProtect(slot, sizeof *slot, old, &old);
}

}  // namespace

FullDisk::FullDisk(HMODULE module, std::uint64_t room) {
  roomLeft = room;
  slot_ = module != nullptr ? WriteFileSlot(module) : nullptr;
  if (slot_ == nullptr) return;
  original_ = *slot_;
  // Must be set before the slot is swapped, since the replacement calls through it.
  systemWrite = reinterpret_cast<WriteFileFunction>(original_);
  SetImportSlot(slot_, reinterpret_cast<void*>(&WriteToFullDisk));
}

FullDisk::~FullDisk() {
  if (slot_ != nullptr) SetImportSlot(slot_, original_);
}

}  // namespace testsupport
