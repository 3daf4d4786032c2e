// The library behind kest3290's entry points: the table's creators take an
// interface id, so the library is the InterfaceCreator one.
#include "kest3290/KestrinProductModule.h"
#include "startup/LibraryCache.h"

LibraryCache& PluginLibraryCache() {
  static LibraryCache library(&CreateAggregatable<InterfaceLibraryFor<kKestrinProductDefinition>>);
  return library;
}
