#pragma once
// Paints a window that hosts windowless components: into a back buffer of
// the client size (the window's own, `buffer`, made again when the client
// size changed), the window's own component first (its Draw over the
// client rectangle; where it draws nothing, the 3-D face colour), then every
// shown windowless component meeting the update rectangle in paint order,
// each with its origin and clip set to its place; then copies the update
// rectangle to the target.
#include <windows.h>

#include <unknwn.h>

#include "paint/Dib.h"

void PaintHostedWindow(HWND window, IUnknown* root, HDC target, const RECT& update, Dib& buffer);
