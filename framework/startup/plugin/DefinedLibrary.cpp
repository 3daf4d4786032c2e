// The library cache of a plug-in DLL built from its definition.
#include "startup/LibraryCache.h"
#include "startup/PluginModule.h"

LibraryCache& PluginLibraryCache() {
  static LibraryCache library(&CreateAggregatable<ComponentLibraryFor<kPluginDefinition>>);
  return library;
}
