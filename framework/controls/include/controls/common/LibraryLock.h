#pragma once
// The control library's usage lock. Every control the library creates locks
// it when constructed and unlocks it when destroyed, so the library outlives
// its controls; the count also drives the library's idle service. It is a
// plain two-slot table handed to the creators, not reachable by QueryInterface.
#include <windows.h>

class ILibraryLock {
 public:
  virtual void STDMETHODCALLTYPE Lock() = 0;    // slot 0
  virtual void STDMETHODCALLTYPE Unlock() = 0;  // slot 1

 protected:
  ~ILibraryLock() = default;
};
