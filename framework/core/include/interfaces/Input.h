#pragma once
// Mouse, wheel, keyboard and focus input that the host delivers to windowless
// components. A failure result (E_FAIL) means "not handled": the host passes
// the event on.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IMouseInput, 0x1F278781, 0xB3DB, 0x11D3, 0x88, 0x02, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);
OSTREL_GUID(IID_IMouseWheelInput, 0x50BB57B3, 0xD70D, 0x44EF, 0xB4, 0x7C, 0xA0, 0xD7, 0xA6, 0x3E, 0x55, 0x15);
OSTREL_GUID(IID_IKeyboardInput, 0x12CC98B0, 0xC22D, 0x11D3, 0x94, 0xE6, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(IID_IFocusable, 0xD5F0C0D0, 0xD4F0, 0x11D3, 0x94, 0xE9, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);

// A mouse event at a point in the component's own coordinates.
struct MouseEvent {
  LONG x;
  LONG y;
  ULONG flags;  // kMouse* bits
};
enum : ULONG {
  kMouseLeft = 0x01,
  kMouseMiddle = 0x02,
  kMouseDoubleClick = 0x08,
  kMouseRight = 0x20,
  kMouseShift = 0x100,
  kMouseCtrl = 0x200,
};

// A wheel turn at a point; the delta is signed, WHEEL_DELTA (120) per notch.
struct MouseWheelEvent {
  LONG x;
  LONG y;
  LONG delta;
};

struct KeyEvent {
  ULONG code;       // a character as itself, or a kKey* code
  ULONG modifiers;  // kModifier* bits
  ULONG flags;      // kKeyFlag* bits
  ULONG repeat;
};
enum : ULONG { kModifierCtrl = 1, kModifierShift = 2, kModifierAlt = 4 };
enum : ULONG { kKeyFlagDown = 0x1, kKeyFlagRepeat = 0x2, kKeyFlagAlt = 0x40 };
enum : ULONG {
  kKeyLeft = 0x1000001,
  kKeyUp = 0x1000002,
  kKeyRight = 0x1000003,
  kKeyDown = 0x1000004,
  kKeyPageUp = 0x1000005,
  kKeyPageDown = 0x1000006,
  kKeyHome = 0x1000007,
  kKeyEnd = 0x1000008,
  kKeyBackspace = 0x1000021,
  kKeyDelete = 0x1000022,
  kKeyInsert = 0x1000023,
  kKeyTab = 0x1000024,
  kKeyEnter = 0x1000041,
  kKeyEscape = 0x1000042,
  kKeyF1 = 0x1000101,  // F1-F9 are 0x1000101-0x1000109
  kKeyF10 = 0x1000110,  // F10-F12 are 0x1000110-0x1000112
};

struct IMouseInput : IUnknown {
  // 3: S_OK when the local point hits the component.
  virtual HRESULT STDMETHODCALLTYPE HitTest(POINT point) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnButtonDown(const MouseEvent* event) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE OnButtonUp(const MouseEvent* event) = 0;    // 5
  virtual HRESULT STDMETHODCALLTYPE OnMouseEnter(const MouseEvent* event) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE OnMouseLeave(const MouseEvent* event) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE OnMouseMove(const MouseEvent* event) = 0;   // 8
};

struct IMouseWheelInput : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnMouseWheel(const MouseWheelEvent* event) = 0;  // 3
};

// Key-down, then key-press for keys that are not characters; characters come
// as key-press alone.
struct IKeyboardInput : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent* key) = 0;   // 3
  virtual HRESULT STDMETHODCALLTYPE OnKeyPress(const KeyEvent* key) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE OnKeyUp(const KeyEvent* key) = 0;     // 5
};

struct IFocusable : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE TakeFocus() = 0;     // 3
  virtual HRESULT STDMETHODCALLTYPE ReleaseFocus() = 0;  // 4
  virtual BOOL STDMETHODCALLTYPE HasFocus() = 0;         // 5
  virtual BOOL STDMETHODCALLTYPE IsFocusable() = 0;      // 6
  // 7/8: the component Enter and Escape go to when nothing else takes them.
  virtual BOOL STDMETHODCALLTYPE IsDefaultButton() = 0;
  virtual BOOL STDMETHODCALLTYPE IsCancelButton() = 0;
};

OSTREL_INTERFACE_ID(IMouseInput, IID_IMouseInput);
OSTREL_INTERFACE_ID(IMouseWheelInput, IID_IMouseWheelInput);
OSTREL_INTERFACE_ID(IKeyboardInput, IID_IKeyboardInput);
OSTREL_INTERFACE_ID(IFocusable, IID_IFocusable);
