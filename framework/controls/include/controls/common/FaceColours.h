#pragma once
// The control colours of native controls that sit on the window's face
// rather than in a field of their own (buttons, boxes, labels): the face
// colour behind them, as in any Win32 dialog.
#include <windows.h>

// Sets the device context's text and background colours and returns a new
// solid brush of the face colour (the caller deletes it).
HBRUSH FaceColourBrush(HDC deviceContext);
