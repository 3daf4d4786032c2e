#pragma once
// Key messages as the framework's key records: special keys get their
// kKey* codes, characters come as themselves.
#include <windows.h>

#include "interfaces/Input.h"

// The record of a WM_KEYDOWN, WM_SYSKEYDOWN, WM_KEYUP, WM_SYSKEYUP or WM_CHAR.
KeyEvent TranslateKey(UINT message, WPARAM wParam, LPARAM lParam);

// True for the kKey* codes (keys that are no characters).
inline bool IsSpecialKey(ULONG code) { return code >= 0x1000000; }
