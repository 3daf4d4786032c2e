#include "startup/PluginModule.h"

#include "core/dll/DllAccessPath.h"
#include "interfaces/Plugin.h"
#include "startup/LibraryCache.h"

#include <type_traits>

namespace {
LibraryCache library(&CreateAggregatable<ComponentLibraryFor<kPluginDefinition>>);
}  // namespace

HRESULT __cdecl KSOCreateInstance(IUnknown** out) {
  return library.Get(out);
}

HRESULT __cdecl KSOShutdown() {
  return library.Drop();
}

HRESULT __cdecl SetDLLAccessPath(const char* block) {
  return GetDllAccessPath().SetAccessPaths(block);
}

// The exports must keep the types the host calls them through.
static_assert(std::is_same_v<decltype(&KSOCreateInstance), KSOCreateInstanceProc>);
static_assert(std::is_same_v<decltype(&KSOShutdown), KSOShutdownProc>);
static_assert(std::is_same_v<decltype(&SetDLLAccessPath), SetDLLAccessPathProc>);
