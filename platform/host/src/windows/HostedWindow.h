#pragma once
// The host's handling of a window that hosts windowless components (a
// top-level window of the host's class, or a native container), for the
// messages its component's handler left alone:
//  - WM_PAINT / WM_PRINTCLIENT paint the window and its windowless
//    components (PaintHostedWindow);
//  - mouse messages go to its MouseRouter, keys (at a top-level window) to
//    its KeyRouter;
//  - WM_SIZE, WM_CLOSE (and a close query handed on from another thread,
//    kWindowCloseQueryMessage; both first go to EndUnderWay, which keeps
//    them while the window's close asks or a modal run goes on over it) and
//    WM_ACTIVATE reach the window component's IWindow;
//  - WM_QUERYENDSESSION and WM_ENDSESSION (at a top-level window) go to
//    EndUnderWay, which answers once for all the windows;
//  - WM_DROPFILES (at a top-level window) goes to DeliverDroppedFiles;
//    WM_SETCURSOR shows the cursor service's choice.
// GUI thread.
#include <windows.h>

#include "input/FocusState.h"
#include "paint/Dib.h"
#include "routing/KeyRouter.h"
#include "routing/MouseRouter.h"

class HostedWindow {
 public:
  // The component is not held (it owns the window).
  HostedWindow(HWND window, IUnknown* component);
  HostedWindow(const HostedWindow&) = delete;
  HostedWindow& operator=(const HostedWindow&) = delete;

  // True when the message was handled, with its result.
  bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  FocusState& Focus() { return focus_; }
  // The window is no longer routed: forgets every component held (the
  // hovered one, the focus, a pressed button) without telling them.
  void LetGo();

  // The focus of the top-level window that `window` is part of, or null
  // when that window is not hosted.
  static FocusState* FocusOf(HWND window);

  // For the message loop: a key pressed in a native control of a hosted
  // top-level window goes to that window's KeyRouter (NativeControlKey).
  // True when the key was taken.
  static bool TakeNativeControlKey(const MSG& message);

 private:
  void Paint(HDC target, const RECT& update);
  // WM_CLOSE or a close query handed on: the window component's close query,
  // unless a modal run keeps it for later; false without a window component.
  bool AskToClose(UINT message, WPARAM wParam, LPARAM lParam);
  // A moment after a top-level window became active: the windows it owns
  // (its tool windows and dialogs) come above it again, since on Wine's own
  // desktop the click that activated it raises it once more, over them; and
  // its keys find a component to go to.
  static void CALLBACK AfterActivation(HWND window, UINT, UINT_PTR timer, DWORD);

  HWND window_;
  IUnknown* component_;
  FocusState focus_;
  Dib backBuffer_;
  MouseRouter mouse_;
  KeyRouter keys_;
};
