#pragma once
// The folders where each type of DLL lives. The host hands every DLL a block
// of "type=folder" strings through its SetDLLAccessPath export; each DLL keeps
// them in its own table and passes the whole table on to every DLL it loads.
#include <windows.h>

#include "core/collections/StringMap.h"

// DLL types by index; an index is taken as an unsigned 16-bit value.
enum DllType : unsigned {
  DT_NotDef = 0,
  DT_Plugins = 1,
  DT_Codecs = 2,
  DT_EncSDK = 3,
  DT_Common = 4,
  DT_Update_OB = 5,
  DT_Factorium = 6,
  DT_VYNPlugins = 7,
};

// The SetDLLAccessPath export of every DLL of the system. The block is a
// series of NUL-terminated "name=folder" strings ended by an empty string.
// Entry points are plain C functions exported undecorated through .def files.
using SetDLLAccessPathProc = HRESULT(__cdecl*)(const char* block);

class DllAccessPath {
 public:
  DllAccessPath() = default;
  DllAccessPath(const DllAccessPath&) = delete;
  DllAccessPath& operator=(const DllAccessPath&) = delete;

  // Stores every "name=folder" string of a block (split at the first '=');
  // strings without '=' are skipped. A null block does nothing. Returns S_OK.
  HRESULT SetAccessPaths(const char* block);
  // Stores a folder, with a trailing backslash, under a case-sensitive name;
  // a later entry replaces an earlier one. An empty folder is ignored.
  HRESULT SetPath(const char* name, const char* folder);
  // The folder of a DLL type (low 16 bits of `type`), or null.
  const char* GetPathForType(unsigned type) const;
  // The folder stored under `name`, or null.
  const char* GetPath(const char* name) const;
  // Calls `entry` with a block of every entry, unless the table is empty.
  // S_OK, E_POINTER for a null entry, E_FAIL when the block cannot be allocated.
  HRESULT PassToDll(SetDLLAccessPathProc entry) const;

 private:
  StringMap paths_{10};
};

// This module's own table: every DLL and program linking the core library
// has its own, alive from first use to the module's exit.
DllAccessPath& GetDllAccessPath();
