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

UINT PressKeys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> input;
  for (const WORD key : keys) input.push_back(KeyInput(key, 0));
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) input.push_back(KeyInput(*key, KEYEVENTF_KEYUP));
  return SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

}  // namespace testsupport
