/*
 * Turns keyboard messages into KeyEvent records. TranslateKey takes the code from a table for key
 * messages and straight from wParam for characters, then adds the modifiers held and the key state
 * packed in lParam.
 */
#include "input/KeyTranslation.h"

namespace {

ULONG CodeOfVirtualKey(WPARAM key) {
  switch (key) {
    case VK_LEFT: return kKeyLeft;
    case VK_UP: return kKeyUp;
    case VK_RIGHT: return kKeyRight;
    case VK_DOWN: return kKeyDown;
    case VK_PRIOR: return kKeyPageUp;
    case VK_NEXT: return kKeyPageDown;
    case VK_HOME: return kKeyHome;
    case VK_END: return kKeyEnd;
    case VK_BACK: return kKeyBackspace;
    case VK_DELETE: return kKeyDelete;
    case VK_INSERT: return kKeyInsert;
    case VK_TAB: return kKeyTab;
    case VK_RETURN: return kKeyEnter;
    case VK_ESCAPE: return kKeyEscape;
    default: break;
  }
  // Codes are consecutive from F1 to F9 and again from F10, so F3 gives kKeyF1 + 2 and F11 gives
  // kKeyF10 + 1.
  if (key >= VK_F1 && key <= VK_F9) return kKeyF1 + static_cast<ULONG>(key - VK_F1);
  if (key >= VK_F10 && key <= VK_F12) return kKeyF10 + static_cast<ULONG>(key - VK_F10);
  // Letters and digits: the virtual key is the (upper case) character.
  return static_cast<ULONG>(key);
}

}  // namespace

KeyEvent TranslateKey(UINT message, WPARAM wParam, LPARAM lParam) {
  KeyEvent key{};
  // A character must bypass the table: '%' is 0x25, which as a virtual key is VK_LEFT.
  key.code = message == WM_CHAR ? static_cast<ULONG>(wParam) : CodeOfVirtualKey(wParam);
  if (GetKeyState(VK_CONTROL) < 0) key.modifiers |= kModifierCtrl;
  if (GetKeyState(VK_SHIFT) < 0) key.modifiers |= kModifierShift;
  if (GetKeyState(VK_MENU) < 0) key.modifiers |= kModifierAlt;
  // Bit 30 is set when the key was already down, so a key-down carrying it is auto-repeat. A
  // release gets neither flag.
  const bool wasDown = (lParam & (1L << 30)) != 0;
  const bool isUp = message == WM_KEYUP || message == WM_SYSKEYUP;
  if (!isUp) key.flags |= wasDown ? kKeyFlagRepeat : kKeyFlagDown;
  if (lParam & (1L << 29)) key.flags |= kKeyFlagAlt;
  key.repeat = static_cast<ULONG>(lParam & 0xFFFF);
  return key;
}
