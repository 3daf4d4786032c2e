#pragma once
// The host's handling of a window that hosts windowless components (a
// top-level window of the host's class, or a native container), for the
// messages its component's handler left alone:
//  - WM_PAINT / WM_PRINTCLIENT paint the window and its windowless
//    components (PaintHostedWindow);
//  - mouse messages go to the context-menu handlers, then to the capture
//    holder, else to the topmost component hit (enter and leave as the
//    pointer moves on; a press focuses a focusable one); a component that
//    does not take the event passes it to its ancestors up to the window's
//    own component;
//  - keys (at a top-level window) go to the key handlers, the focus-manager
//    clients, the shortcut keys of the menu bar and the focused component;
//    then Enter and Escape press the default and cancel buttons, Tab and
//    Shift+Tab move the focus, and the window's own component gets the rest;
//  - WM_SIZE, WM_CLOSE and WM_ACTIVATE reach the window component's IWindow;
//  - WM_DROPFILES (at a top-level window) goes to DeliverDroppedFiles;
//    WM_SETCURSOR shows the cursor service's choice.
// GUI thread.
#include <windows.h>

#include <vector>

#include "core/com/InterfacePtr.h"
#include "input/FocusState.h"
#include "interfaces/Input.h"

struct PlacedComponent;

class HostedWindow {
 public:
  // The component is not held (it owns the window).
  HostedWindow(HWND window, IUnknown* component);
  HostedWindow(const HostedWindow&) = delete;
  HostedWindow& operator=(const HostedWindow&) = delete;

  // True when the message was handled, with its result.
  bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  FocusState& Focus() { return focus_; }

  // The focus of the top-level window that `window` is part of, or null
  // when that window is not hosted.
  static FocusState* FocusOf(HWND window);

  // For the message loop: a key pressed in a native control of a hosted
  // top-level window. The menu bar's shortcut keys come first, as
  // accelerators do (plain characters stay with the control); then the
  // dialog keys work as they do among the windowless components: Tab and
  // Shift+Tab move the focus on in the window's tab order, Enter and Escape
  // press the default and cancel buttons (key-down, then key-up). A control
  // that wants the key (WM_GETDLGCODE) keeps it, as does a focused button
  // its Enter. True when the key was taken.
  static bool TakeNativeControlKey(const MSG& message);

 private:
  enum class MouseKind { kDown, kUp, kMove };

  void Paint(HDC target, const RECT& update);
  bool Mouse(UINT message, WPARAM wParam, LPARAM lParam);
  bool Wheel(WPARAM wParam, LPARAM lParam);
  void MouseLeft();
  bool Key(UINT message, WPARAM wParam, LPARAM lParam);
  void MoveFocus(bool backwards);
  // The focused component: the host's record, or the native control that
  // has the system focus.
  IUnknown* FocusedIn(const std::vector<PlacedComponent>& placed) const;
  IUnknown* ButtonFor(ULONG code, const std::vector<PlacedComponent>& placed);
  // Enter or Escape presses the default or cancel button: a native one gets
  // the key in its own window, a windowless one its key-down now and its
  // key-up with the key's release. False when there is no such button.
  bool PressButtonFor(const KeyEvent& key, WPARAM virtualKey, LPARAM lParam);
  // The release of the key that pressed a button goes to it; false when none
  // is pressed.
  bool ReleasePressedButton(const KeyEvent& key);
  bool NativeControlKey(const MSG& message);

  // Offers the event to the component and then each ancestor up to the
  // window's component, each in its own coordinates; true once one takes it.
  bool Bubble(IUnknown* component, MouseKind kind, POINT point, ULONG flags,
              const std::vector<PlacedComponent>& placed);
  void SetHover(IUnknown* component, POINT point, const std::vector<PlacedComponent>& placed);

  HWND window_;
  IUnknown* component_;
  FocusState focus_;
  InterfacePtr<IUnknown> hover_;
  bool trackingLeave_ = false;
  // Drops the character message a taken key-down has already put in the
  // queue, so that nobody sees the key twice.
  void DropPendingCharacter();

  // The Enter or Escape that pressed a button: its key-up goes to that button.
  InterfacePtr<IUnknown> pressedButton_;
};
