#pragma once
// A plug-in DLL's one library object: made by the first request, handed out
// with a reference to every caller, and kept until the DLL is shut down.
#include <windows.h>

#include "startup/RegistrationRow.h"

class LibraryCache {
 public:
  explicit constexpr LibraryCache(ComponentCreator createLibrary) : createLibrary_(createLibrary) {}
  LibraryCache(const LibraryCache&) = delete;
  LibraryCache& operator=(const LibraryCache&) = delete;

  // KSOCreateInstance: the cached object, made first when there is none.
  // E_INVALIDARG for a null out pointer.
  HRESULT Get(IUnknown** out);

  // KSOShutdown: drops the cache's reference; E_FAIL when nothing is cached.
  // The object lives on while callers hold references.
  HRESULT Drop();

 private:
  ComponentCreator createLibrary_;
  IUnknown* cached_ = nullptr;  // owns one reference
};
