#pragma once
// Style changes frames and windows make to a top-level window.
#include <windows.h>
#include <unknwn.h>

// The window handle of a window component (its INativeWindow); null when it
// has none.
HWND WindowHandleOf(IUnknown* window);

// No border, caption or sizing frame, no client edge.
void MakeFrameless(HWND window);

// Sets or clears the sunken client edge.
void SetClientEdge(HWND window, bool on);
