#pragma once
// A picture a site window shows: 32-bit top-down pixels and the rectangles
// of the last hand-over, drawn stretched from source to destination.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace players {

struct Picture {
  long width = 0;
  long height = 0;
  std::vector<std::uint32_t> pixels;
  RECT source{};
  RECT destination{};

  bool Empty() const { return pixels.empty(); }
  // Stretches the source rectangle onto the destination rectangle of `dc`.
  void Draw(HDC dc) const;
};

// The moving test picture: colour bars that scroll with the frame number and
// a white square crossing them.
Picture TestPattern(long width, long height, unsigned frame);

}  // namespace players
