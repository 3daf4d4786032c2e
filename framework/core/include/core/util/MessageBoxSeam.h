#pragma once
// The one road every message box of the framework takes. An unattended run
// (OSTREL_UNATTENDED set to anything but "0") or a test replaces the box so that
// nothing ever waits for a person.
#include <windows.h>

#include <functional>

// Shows a box as MessageBoxA would and returns the button pressed.
using MessageBoxHandler = std::function<int(HWND owner, const char* text, const char* caption, UINT flags)>;

// Shows the box through the installed handler; without one, through
// MessageBoxA, or, in an unattended run, writes it to standard error and
// answers the box's default button.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT flags);

// Installs a handler (an empty one restores the default) and returns the
// previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The button a box with these flags answers when Enter is pressed.
int DefaultMessageBoxAnswer(UINT flags);

// A warning box over the active window's last active popup (or without
// owner); returns 0.
HRESULT ShowWarningBox(const char* caption, const char* text);
