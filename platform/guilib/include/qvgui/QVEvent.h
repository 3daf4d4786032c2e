#pragma once
// The events windows raise on their routers.
#include <windows.h>

// Event types are single bits, so an observer may listen to several at once.
enum QVEventType : UINT {
  kQVMouseEvent = 1,
  kQVWindowEvent = 2,
  kQVMenuEvent = 8,
  kQVControlEvent = 0x80000000u,
};

enum QVEventCode : UINT {
  // kQVControlEvent: a button click or an edit change; a list selection.
  kQVClicked = 1,
  kQVSelectionChanged = 2,
  // kQVMouseEvent.
  kQVMouseMove = 100,
  kQVMouseDown = 101,
  kQVMouseUp = 102,
  // kQVWindowEvent.
  kQVMoved = 0xAB,
  kQVSized = 0xAC,
  kQVPaint = 0xB0,
  // WM_CLOSE (the close box, Alt+F4, Escape in a multi-line edit). The
  // window stays: whoever hears it decides.
  kQVCloseRequest = 0xB2,
  kQVFocusGained = 184,
  kQVFocusLost = 185,
  // kQVMenuEvent: a menu item or an accelerator.
  kQVCommand = 200,
};

// Modifier flags of mouse events. A plain left button sets none.
enum QVMouseFlags : UINT {
  kQVRightButton = 0x1,
  kQVMiddleButton = 0x2,
  kQVShift = 0x4,
  kQVControlKey = 0x8,
  kQVDoubleClick = 0x10000,
};

// Parameter words, pointer-sized so that a window handle survives on x64.
enum QVEventWord : int {
  kQVWordWindow = 0,    // the window the message came to
  kQVWordWParam = 1,    // the message's raw wParam
  kQVWordSenderId = 2,  // the control id of a control event's sender
  kQVWordLParam = 3,    // the message's raw lParam
  kQVWordCommandId = 4, // the command id of a menu event
  kQVWordCount = 5,
};

struct CQVEvent {
  UINT type = 0;
  UINT code = 0;
  UINT flags = 0;
  // x in the low 16 bits and y in the high 16 bits, both signed.
  UINT point = 0;
  UINT_PTR words[kQVWordCount] = {};

  short X() const { return static_cast<short>(point & 0xFFFF); }
  short Y() const { return static_cast<short>(point >> 16); }
};

// Four 32-bit fields and five parameter words: 36 bytes in the 32-bit build,
// 56 in the 64-bit one, where the words widen to hold window handles.
static_assert(sizeof(CQVEvent) == 4 * sizeof(UINT) + kQVWordCount * sizeof(UINT_PTR));
static_assert(sizeof(void*) == 8 || sizeof(CQVEvent) == 36);
