#pragma once
// How the value channels write numbers: durations, sizes and percentages.
#include <cstdint>
#include <string>

// The text without leading and trailing white space.
std::string TrimmedText(const std::string& text);
// ":ss" under a minute, "m:ss" under an hour, else "h:mm:ss"; from milliseconds.
std::string DurationText(long milliseconds);
// "N bytes" under 1 KB, else one decimal of KB, MB or GB (powers of 1024).
std::string SizeText(int64_t bytes);
// The whole percentage of `value` between `minimum` and `maximum`, kept to
// 0..100 ("0%" for a maximum of 0 or an empty range). The product of the
// span and 100 is taken in 64 bits.
std::string PercentText(double value, double minimum, double maximum);
