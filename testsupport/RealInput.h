#pragma once
// The real mouse and keyboard for tests that drive windows as a user does:
// the events go into the system's input queue (SendInput).
#include <windows.h>

#include <initializer_list>
#include <string>

namespace testsupport {

// A left click at a screen point; the number of events the system took (2).
UINT ClickAtScreenPoint(POINT point);
// A click on the window's close box, found where the window itself answers
// that the point is its close box (so wherever its frame draws it); false,
// with nothing clicked, when the window shows no close box.
bool ClickCloseBox(HWND window);
// The keys pressed in order, then released in the opposite order; the
// number of events the system took.
UINT PressKeys(std::initializer_list<WORD> keys);
// Each character typed, as the keyboard's own keys give it (a file name into
// a dialog); the number of events the system took.
UINT TypeText(const std::wstring& text);

}  // namespace testsupport
