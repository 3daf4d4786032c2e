// ostc3201's library object over its control table, and the library cache
// the shared plug-in entry points use.
#include "ControlTable.h"
#include "controls/common/BasicControlsLibrary.h"
#include "startup/LibraryCache.h"

namespace {

class ControlLibrary final : public BasicControlsLibrary {
 public:
  ControlLibrary() : BasicControlsLibrary(kControlTable) {}
};

// The library's idle timer stops before the DLL lets go of the library, and
// the shutdown fails while controls (or callers) still hold it.
void StopIdleService(IUnknown* library) {
  static_cast<BasicControlsLibrary*>(static_cast<AggregatableObject*>(library))->StopIdleService();
}

}  // namespace

LibraryCache& PluginLibraryCache() {
  static LibraryCache library(&CreateAggregatable<ControlLibrary>, {&StopIdleService, true});
  return library;
}
