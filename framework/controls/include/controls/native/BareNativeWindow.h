#pragma once
// A native window component with nothing of its own, created by class id
// only: it takes over a window its creator attaches.
#include "core/components/NativeWindowBase.h"
#include "interfaces/ControlClasses.h"

class BareNativeWindow : public NativeWindowBase {};
