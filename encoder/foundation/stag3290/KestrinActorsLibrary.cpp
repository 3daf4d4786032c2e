// The library behind stag3290's entry points: the table's creators take an
// interface id, so the library is the InterfaceCreator one.
#include "stag3290/KestrinActorsModule.h"
#include "startup/LibraryCache.h"

LibraryCache& PluginLibraryCache() {
  static LibraryCache library(&CreateAggregatable<InterfaceLibraryFor<kKestrinActorsDefinition>>);
  return library;
}
