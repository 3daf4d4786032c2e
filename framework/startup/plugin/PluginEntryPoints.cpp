// The three exports of every plug-in DLL, over the DLL's library cache.
#include "startup/PluginModule.h"

#include <type_traits>

#include "core/dll/DllAccessPath.h"
#include "interfaces/Plugin.h"
#include "startup/LibraryCache.h"

HRESULT __cdecl KSOCreateInstance(IUnknown** out) {
  return PluginLibraryCache().Get(out);
}

HRESULT __cdecl KSOShutdown() {
  return PluginLibraryCache().Drop();
}

HRESULT __cdecl SetDLLAccessPath(const char* block) {
  return GetDllAccessPath().SetAccessPaths(block);
}

// The exports must keep the types the host calls them through.
static_assert(std::is_same_v<decltype(&KSOCreateInstance), KSOCreateInstanceProc>);
static_assert(std::is_same_v<decltype(&KSOShutdown), KSOShutdownProc>);
static_assert(std::is_same_v<decltype(&SetDLLAccessPath), SetDLLAccessPathProc>);
