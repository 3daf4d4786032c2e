#pragma once
// Seconds of processor time (user and system) the calling thread, or the whole
// process, has had: what benchmarks compare on a machine busy with other work,
// where the clock is disturbed far more.
#include <windows.h>

inline double ProcessorSeconds(const FILETIME& kernel, const FILETIME& user) {
  const auto seconds = [](const FILETIME& t) {
    return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

inline double ThreadProcessorSeconds() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  return ProcessorSeconds(kernel, user);
}

inline double ProcessProcessorSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  return ProcessorSeconds(kernel, user);
}
