#pragma once
// Class id of the window component: one class for the elements "window",
// "dialog" and "popupwindow" (and "palette").
#include "core/com/Guid.h"

OSTREL_GUID(CLSID_Window, 0x3978E262, 0xB315, 0x11D3, 0x88, 0x02, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);
