#pragma once
// Colours of layout attributes: "#rgb", "#rrggbb", "rgb(r, g, b)" with
// numbers or percentages, the 16 HTML colour names (lower case, exact) and
// the Windows system colour names (any case). Colours are 0x00BBGGRR.
#include <windows.h>

// S_OK with the colour; E_INVALIDARG or E_FAIL for a text that is no colour.
// The colour is written in any case (0 unless parts were read).
HRESULT ParseColor(const char* text, COLORREF* out);
