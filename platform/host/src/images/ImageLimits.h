#pragma once
// The largest image the host makes: images read from files, images the
// drawing service creates or scales, and off-screen drawing surfaces. A layout
// that asks for more (a 20000 x 20000 picture, a huge background) is refused
// with a report instead of taking gigabytes.
#include <string>

inline constexpr long kMaxImageSide = 16384;
inline constexpr long long kMaxImagePixels = 32LL * 1024 * 1024;  // 128 MiB at 32 bits

// True for a positive size within both limits.
bool ImageSizeAllowed(long long width, long long height);
// The report's detail for a refused size: the size asked and the limits.
std::string OversizeText(long long width, long long height);
// Reports a refused size (`what` says which image) and gives false; true when
// the size is allowed. A size that is not positive is not reported.
bool CheckImageSize(const std::string& what, long long width, long long height);
