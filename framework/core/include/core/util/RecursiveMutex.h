#pragma once
// A recursive mutex that gives back all it holds when it goes; it locks with
// std::lock_guard and std::unique_lock as std::recursive_mutex does.
//
// std::recursive_mutex of this toolchain (the posix thread model, on
// winpthreads) starts as a static initialiser, takes a 24-byte record from
// the heap at its first lock, and its destructor never frees it: an object
// with one, made and destroyed again and again (a product made for one
// lookup, an actor per window), kept 24 bytes each time. std::mutex keeps
// nothing.
#include <windows.h>

class RecursiveMutex {
 public:
  RecursiveMutex() { InitializeCriticalSection(&section_); }
  ~RecursiveMutex() { DeleteCriticalSection(&section_); }
  RecursiveMutex(const RecursiveMutex&) = delete;
  RecursiveMutex& operator=(const RecursiveMutex&) = delete;

  void lock() { EnterCriticalSection(&section_); }
  bool try_lock() { return TryEnterCriticalSection(&section_) != FALSE; }
  void unlock() { LeaveCriticalSection(&section_); }

 private:
  CRITICAL_SECTION section_;
};
