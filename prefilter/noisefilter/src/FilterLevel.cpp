/*
 * Turns a filter level, given as an index or as a name in either case, into noise kernel mode
 * bits; an unknown level leaves the output untouched.
 */
#include "prefilter/FilterLevel.h"

#include <windows.h>

#include <iterator>

namespace {

struct Level {
  const char* text;
  unsigned modes;
};

constexpr Level kLevels[] = {{"off", 0}, {"low", 4}, {"high", 1}};

}  // namespace

bool ModesForLevel(unsigned long level, unsigned* modes) {
  if (level >= std::size(kLevels)) return false;
  *modes = kLevels[level].modes;
  return true;
}

bool ModesForLevel(const char* level, unsigned* modes) {
  if (!level) return false;
  for (const Level& known : kLevels) {
    if (lstrcmpiA(level, known.text) == 0) {
      *modes = known.modes;
      return true;
    }
  }
  return false;
}
