#pragma once
// The module side of a plug-in DLL. A DLL links the entry points of
// ostrel_plugin_entry and its library object (ostrel_plugin_library), and
// defines, once, its definition:
//
//   const ComponentRegistrationRow kComponentTable[] = {
//       ComponentRegistrationRow::Class(CLSID_Foo, &CreateAggregatable<Foo>),
//       ComponentRegistrationRow::ComponentName("foo"),
//       ComponentRegistrationRow::End()};
//   const PluginDefinition kPluginDefinition = {kComponentTable, "Foo Controls", "foo", 1};
#include <windows.h>

#include "startup/ComponentLibrary.h"

extern const PluginDefinition kPluginDefinition;

extern "C" {
// The DLL's library object, made on the first call and cached; every caller
// gets a reference of its own. E_INVALIDARG for a null out pointer.
HRESULT __cdecl KSOCreateInstance(IUnknown** out);
// Drops the cached library object; E_FAIL when there is none.
HRESULT __cdecl KSOShutdown();
// Stores the access-path block in the DLL's own DllAccessPath table.
HRESULT __cdecl SetDLLAccessPath(const char* block);
}
