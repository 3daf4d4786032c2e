#pragma once
// Seconds of processor time (user and system) the calling thread has had: what
// benchmarks compare on a machine busy with other work, where the clock is
// disturbed far more.
#include <windows.h>

inline double ThreadProcessorSeconds() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  const auto seconds = [](const FILETIME& t) {
    return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}
