// The plug-in entry points of ostc3201 over the control library's cache.
#include <type_traits>

#include "ControlTable.h"
#include "controls/BasicControlsLibrary.h"
#include "controls/ControlLibraryCache.h"
#include "core/dll/DllAccessPath.h"
#include "interfaces/Plugin.h"

namespace {

HRESULT CreateLibrary(IUnknown* outer, IUnknown** out);

ControlLibraryCache library(&CreateLibrary);

class ControlLibrary final : public BasicControlsLibrary {
 public:
  ControlLibrary() : BasicControlsLibrary(kControlTable, &library) {}
};

HRESULT CreateLibrary(IUnknown* outer, IUnknown** out) {
  return CreateAggregatable<ControlLibrary>(outer, out);
}

}  // namespace

extern "C" {

HRESULT __cdecl KSOCreateInstance(IUnknown** out) {
  return library.Get(out);
}

HRESULT __cdecl KSOShutdown() {
  return library.Shutdown();
}

HRESULT __cdecl SetDLLAccessPath(const char* block) {
  return GetDllAccessPath().SetAccessPaths(block);
}

}  // extern "C"

// The exports must keep the types the host calls them through.
static_assert(std::is_same_v<decltype(&KSOCreateInstance), KSOCreateInstanceProc>);
static_assert(std::is_same_v<decltype(&KSOShutdown), KSOShutdownProc>);
static_assert(std::is_same_v<decltype(&SetDLLAccessPath), SetDLLAccessPathProc>);
