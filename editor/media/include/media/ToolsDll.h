#pragma once
// The editing engine's factories in the outside tools DLLs, found through a
// table of tool libraries by id. The editor knows one row: id 6, the editing
// tools "kvto" 6.0 of DLL type 3 (DT_EncSDK), kvto3260.dll.
#include <windows.h>

#include "media/DllAccess.h"
#include "media/RefString.h"

namespace editor {

inline constexpr unsigned kEditingToolsId = 6;
// The DLL or its entry is missing.
inline constexpr HRESULT KV_E_TOOLS_MISSING = static_cast<HRESULT>(0x80040262L);

// The row's DLL file name and type; E_FAIL for an id no row has.
HRESULT GetToolsDllName(unsigned id, CRefString& fileName, unsigned& dllType);

// Calls the entry `entryName` of the row's DLL with `out`, opening the DLL in
// `loader` unless the loader is already open (the loader stays open and
// belongs to the caller). E_POINTER for a null entry name or out;
// KV_E_TOOLS_MISSING for a missing row, DLL or entry; else the entry's result.
HRESULT CreateToolsDllObject(DllLoader& loader, unsigned id, const char* entryName, void** out);

}  // namespace editor
