#pragma once
// A message box that speaks for a window of the encoder's: owned by it, so
// the window is disabled under the box and cannot be closed or edited while
// the box waits, and the box cannot fall behind it.
#include <windows.h>

#include "kestrin/WindowActorFaces.h"

// Shows the box over the top-level window of the window actor's window
// (unowned when it has none) and returns the button pressed.
int ShowBoxOverWindow(IKestrinBasicWindowActor* window, const char* text, const char* caption, UINT flags);
