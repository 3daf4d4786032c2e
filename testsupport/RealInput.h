#pragma once
// The real mouse and keyboard for tests that drive windows as a user does:
// the events go into the system's input queue (SendInput).
#include <windows.h>

#include <initializer_list>

namespace testsupport {

// A left click at a screen point; the number of events the system took (2).
UINT ClickAtScreenPoint(POINT point);
// The keys pressed in order, then released in the opposite order; the
// number of events the system took.
UINT PressKeys(std::initializer_list<WORD> keys);

}  // namespace testsupport
