#include "RealInput.h"

#include <vector>

namespace testsupport {

namespace {

INPUT KeyInput(WORD key, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = flags;
  return input;
}

INPUT CharacterInput(wchar_t character, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wScan = character;
  input.ki.dwFlags = KEYEVENTF_UNICODE | flags;
  return input;
}

}  // namespace

UINT ClickAtScreenPoint(POINT point) {
  INPUT input[2] = {};
  for (INPUT& event : input) {
    event.type = INPUT_MOUSE;
    event.mi.dx = MulDiv(point.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    event.mi.dy = MulDiv(point.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP;
  return SendInput(2, input, sizeof(INPUT));
}

bool ClickCloseBox(HWND window) {
  RECT bounds{};
  if (!GetWindowRect(window, &bounds)) return false;
  const auto closeBoxAt = [window](LONG x, LONG y) {
    return SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE;
  };
  // The close box lies in the caption, the top band of the frame above the
  // client area.
  POINT client{0, 0};
  ClientToScreen(window, &client);
  for (LONG y = bounds.top; y < client.y; ++y) {
    LONG right = bounds.right - 1;
    while (right > bounds.left && !closeBoxAt(right, y)) --right;
    if (right == bounds.left) continue;
    LONG left = right;
    while (closeBoxAt(left - 1, y)) --left;
    LONG bottom = y;
    while (closeBoxAt(right, bottom + 1)) ++bottom;
    // Clicks a moment apart at one point make a double click, which the
    // close box does not take as a click: one click at its left edge, the
    // next at its right.
    static bool atLeft = false;
    atLeft = !atLeft;
    return ClickAtScreenPoint({atLeft ? left : right, (y + bottom) / 2}) == 2;
  }
  return false;
}

UINT PressKeys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> input;
  for (const WORD key : keys) input.push_back(KeyInput(key, 0));
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) input.push_back(KeyInput(*key, KEYEVENTF_KEYUP));
  return SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

UINT TypeText(const std::wstring& text) {
  std::vector<INPUT> input;
  for (const wchar_t character : text) {
    input.push_back(CharacterInput(character, 0));
    input.push_back(CharacterInput(character, KEYEVENTF_KEYUP));
  }
  return SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

}  // namespace testsupport
