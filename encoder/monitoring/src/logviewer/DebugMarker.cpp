/*
 * Tells whether a debug.txt that can be opened for reading lies beside the running program's
 * executable.
 */
#include "monitoring/DebugMarker.h"

#include <windows.h>

#include <cstdio>
#include <string>

bool DebugMarkerPresent() {
  char path[512] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, 511);
  if (length == 0) return false;
  std::string marker(path, length);
  // The + 1 keeps the backslash.
  marker.erase(marker.find_last_of('\\') + 1);
  marker += "debug.txt";
  if (FILE* file = std::fopen(marker.c_str(), "r")) {
    std::fclose(file);
    return true;
  }
  return false;
}
