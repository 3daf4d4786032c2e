#pragma once
// Draws one frame of the stand-in's picture: the file's name, the position
// and length as times, the frame number, the play state, and a bar that
// fills as the position advances.
#include <windows.h>

#include "FrameTarget.h"

namespace playback {

// Frames are counted every 40 ms from the range's start.
inline constexpr ULONG kFrameMilliseconds = 40;

// Paints the whole of `area` on `dc`, double-buffered.
void PaintFrame(HDC dc, const RECT& area, const FrameState& frame);

}  // namespace playback
