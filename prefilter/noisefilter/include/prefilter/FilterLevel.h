#pragma once
// The prefilter's "level" property, as a number or as a text, and the kernel
// mode bits it chooses: 0 "off" none, 1 "low" temporal coring, 2 "high"
// selective smoothing.

// False, with *modes untouched, for a level that is none of these.
bool ModesForLevel(unsigned long level, unsigned* modes);
// The text is compared without regard to case; false for null.
bool ModesForLevel(const char* level, unsigned* modes);
