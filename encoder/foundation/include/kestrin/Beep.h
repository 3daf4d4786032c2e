#pragma once
// The actors' warning beep, through one seam that tests redirect.
#include <windows.h>

using BeepFunction = void (*)(UINT type);

// MessageBeep(type), or the function a test installed.
void ActorBeep(UINT type);
// Installs `beep` (null: MessageBeep again); returns the one before.
BeepFunction SetActorBeep(BeepFunction beep);
