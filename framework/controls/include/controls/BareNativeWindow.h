#pragma once
// A native window component with nothing of its own, created by class id
// only: it takes over a window its creator attaches.
#include "core/NativeWindowBase.h"

OSTREL_GUID(CLSID_BareNativeWindow, 0x528B3689, 0xA2C1, 0x428E, 0x8D, 0x9C, 0x6E, 0x7F, 0x46, 0xDF, 0x9A, 0x92);

class BareNativeWindow : public NativeWindowBase {};
