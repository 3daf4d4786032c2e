#pragma once
// The shortcut vocabulary of layouts: "shortcutkey" values such as
// "command+shift+s" (modifier words, then a key word, joined by '+'), and the
// text a menu entry shows for a shortcut ("Ctrl+Shift+S").
#include <windows.h>

#include <string>

struct ShortcutKey {
  ULONG key = 0;        // a character as itself, or a kKey* code of interfaces/Input.h
  ULONG modifiers = 0;  // kModifier* bits
};

// Words are case-sensitive. Modifiers: "command" Ctrl, "shift" Shift, "alt"
// and "option" Alt; other words before the last '+' are ignored. Keys: "up",
// "down", "pgup", "pgdn", "home", "end", "back", "del", "ins", "enter",
// "esc", "f1" ... "f12"; any other word gives its first character
// (sign-extended). E_FAIL (and a zero key) when the text holds no word.
HRESULT ParseShortcutText(const char* text, ShortcutKey* out);

// The modifier prefixes (Ctrl, Alt, Shift, in that order), then the key's
// name or its character upper-cased, from the string resources of the module
// this code is linked into. Empty for key 0, for a named code without a
// text, or when a resource is missing.
std::string ShortcutDisplayText(ULONG key, ULONG modifiers);
