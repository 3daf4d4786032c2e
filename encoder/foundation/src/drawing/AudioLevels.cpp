/*
 * Maps a level onto the range 0 to 1 by dividing it by a negative floor: -15 over -60 gives 0.25.
 */
#include "kestrin/AudioLevels.h"

#include <cmath>

bool IsUsableFloor(float floor) { return floor < 0.0f; }

float LevelToFraction(float level, float floor) {
  if (std::isnan(level)) return 1.0f;
  if (!IsUsableFloor(floor)) return level >= 0.0f ? 0.0f : 1.0f;
  if (level < floor) level = floor;
  const float fraction = level / floor;
  if (fraction < 0.0f) return 0.0f;
  if (fraction > 1.0f) return 1.0f;
  return fraction;
}
