// The plug-in entry points of stag3290 over its own library cache: the table's
// creators take an interface id, so the library is the InterfaceCreator one.
#include <type_traits>

#include "core/dll/DllAccessPath.h"
#include "interfaces/Plugin.h"
#include "stag3290/KestrinActorsModule.h"
#include "startup/LibraryCache.h"

namespace {
LibraryCache library(&CreateAggregatable<InterfaceLibraryFor<kKestrinActorsDefinition>>);
}  // namespace

extern "C" {

HRESULT __cdecl KSOCreateInstance(IUnknown** out) {
  return library.Get(out);
}

HRESULT __cdecl KSOShutdown() {
  return library.Drop();
}

HRESULT __cdecl SetDLLAccessPath(const char* block) {
  return GetDllAccessPath().SetAccessPaths(block);
}

}  // extern "C"

// The exports must keep the types the host calls them through.
static_assert(std::is_same_v<decltype(&KSOCreateInstance), KSOCreateInstanceProc>);
static_assert(std::is_same_v<decltype(&KSOShutdown), KSOShutdownProc>);
static_assert(std::is_same_v<decltype(&SetDLLAccessPath), SetDLLAccessPathProc>);
