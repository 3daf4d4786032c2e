#pragma once
// A plug-in DLL's one library object: made by the first request, handed out
// with a reference to every caller, and dropped at shutdown. The cache is
// emptied at shutdown, so that a second shutdown finds nothing to release.
#include <windows.h>

#include "startup/RegistrationRow.h"

// How a DLL's shutdown ends its library object: `beforeRelease` (optional)
// runs on the library first; `failWhenHeld` makes the shutdown fail when
// references remain after the cache's release.
struct LibraryShutdownRule {
  void (*beforeRelease)(IUnknown* library) = nullptr;
  bool failWhenHeld = false;
};

class LibraryCache {
 public:
  explicit constexpr LibraryCache(ComponentCreator createLibrary, LibraryShutdownRule rule = {})
      : createLibrary_(createLibrary), rule_(rule) {}
  LibraryCache(const LibraryCache&) = delete;
  LibraryCache& operator=(const LibraryCache&) = delete;

  // KSOCreateInstance: the cached object, made first when there is none.
  // E_INVALIDARG for a null out pointer.
  HRESULT Get(IUnknown** out);

  // KSOShutdown: drops the cache's reference; E_FAIL when nothing is cached
  // (or, under `failWhenHeld`, when callers still hold the object, which
  // lives on while they do).
  HRESULT Drop();

 private:
  ComponentCreator createLibrary_;
  LibraryShutdownRule rule_;
  IUnknown* cached_ = nullptr;  // owns one reference
};

// The DLL's library cache, which the shared entry points use. A plug-in
// built from a definition gets it with the entry points; a plug-in with its
// own library object defines it.
LibraryCache& PluginLibraryCache();
