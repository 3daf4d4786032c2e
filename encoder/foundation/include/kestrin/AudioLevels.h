#pragma once
// Audio levels are 32-bit floats in decibels; the meters show 0 dB at the top
// down to a floor below 0 dB at the bottom.

// The level that stands for silence.
constexpr float kSilentLevel = -1000.0f;

// The part of the height, from the top, that stays unlit for `level`: 0 at
// 0 dB and above, 1 at or below the floor. A level that is not a number is
// silence. A floor must lie below 0 dB (see IsUsableFloor); with any other,
// only levels of 0 dB and above light anything.
float LevelToFraction(float level, float floor);

// Whether a floor can scale the meters: below 0 dB. Displays keep their old
// floor when given another.
bool IsUsableFloor(float floor);
