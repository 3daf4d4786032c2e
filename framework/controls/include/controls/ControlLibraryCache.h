#pragma once
// The control library DLL's one library object: made by the first request,
// handed out with a reference to every caller, and dropped at shutdown.
#include <windows.h>

#include "startup/RegistrationRow.h"

class BasicControlsLibrary;

class ControlLibraryCache {
 public:
  explicit constexpr ControlLibraryCache(ComponentCreator createLibrary) : createLibrary_(createLibrary) {}
  ControlLibraryCache(const ControlLibraryCache&) = delete;
  ControlLibraryCache& operator=(const ControlLibraryCache&) = delete;

  // KSOCreateInstance: the cached library, made first when there is none.
  // E_INVALIDARG for a null out pointer.
  HRESULT Get(IUnknown** out);

  // KSOShutdown: stops the library's idle timer, releases the cache's
  // reference and empties the cache, so that a second call finds nothing
  // (E_FAIL). E_FAIL also when references (callers' or live controls') remain.
  HRESULT Shutdown();

  // Called by a library being destroyed: empties the cache only when it
  // still holds that library (a later library must not be forgotten).
  void Forget(const BasicControlsLibrary* library);

 private:
  ComponentCreator createLibrary_;
  BasicControlsLibrary* cached_ = nullptr;  // owns one reference
};
