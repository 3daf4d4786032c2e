#pragma once
// Ends the system's move or size loop that `moving` runs on this thread,
// leaving the window where the user brought it (the loop's own Escape would
// put it back). For a session's query that must not wait in the loop: a
// question asked inside it gets none of the user's clicks.
#include <windows.h>

void EndMoveSizeLoop(HWND moving);
