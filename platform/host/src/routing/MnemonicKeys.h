#pragma once
// Alt+letter in a hosted window, as in a dialog: the component whose label
// shows the letter underlined (its mnemonic) is pressed. A button, check
// box or radio button takes the focus and is clicked; a label or a group
// box, which cannot take the focus, hands it to the next component in the
// tab order. GUI thread.
#include <windows.h>

#include "input/FocusState.h"

// The upper-case mnemonic character of a label as a native control draws
// it ("&&" is a plain '&'), or 0 when it has none.
char MnemonicOfMarkup(const char* text);

// True when a component of the window carries the letter (compared without
// case) and was pressed.
bool PressMnemonic(IUnknown* window, FocusState& focus, ULONG letter);
