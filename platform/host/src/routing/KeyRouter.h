#pragma once
// The keys of a hosted top-level window: Escape closes an open popup
// window first; then the key handlers, the focus-manager
// clients, the shortcut keys of the menu bar and the focused component come
// first; then Enter and Escape press the default and cancel buttons (Escape
// without one closes an owned window), Tab and Shift+Tab move the focus
// round the window, Shift+F10 and the Menu key open the focused component's
// context menu, and the window's own component gets the rest.
// Keys pressed in the window's native controls take the same road where a
// dialog would. GUI thread.
#include <windows.h>

#include <vector>

#include "core/com/InterfacePtr.h"
#include "input/FocusState.h"
#include "interfaces/Input.h"

struct PlacedComponent;

class KeyRouter {
 public:
  // The component is not held (it owns the window); the focus is the window's.
  KeyRouter(HWND window, IUnknown* component, FocusState& focus);
  KeyRouter(const KeyRouter&) = delete;
  KeyRouter& operator=(const KeyRouter&) = delete;

  // A key message of the window; true when it was taken.
  bool Key(UINT message, WPARAM wParam, LPARAM lParam);

  // A key pressed in a native control of the window. The menu bar's shortcut
  // keys come first, as accelerators do (plain characters stay with the
  // control), then Alt+letter mnemonics; then Tab and Shift+Tab move the focus on in the window's tab
  // order, Enter and Escape press the default and cancel buttons (key-down,
  // then key-up). A control that wants the key (WM_GETDLGCODE) keeps it, as
  // does a focused button its Enter. True when the key was taken.
  bool NativeControlKey(const MSG& message);

  // The system's keyboard entry into the menu bar (SC_KEYMENU without a
  // character) after an Alt that was used with another key: a control
  // that took that key itself (Alt+Down in a combo box) leaves the system
  // thinking Alt was pressed alone.
  bool RefusesKeyMenu(WPARAM command, LPARAM character) const;

  // An owned window (a dialog or tool window) that becomes active with no
  // component focused focuses its first stop other than a push button or a
  // scroll bar, else its default button, else its first stop: the keys
  // typed next go there.
  void FocusOnActivation();

  // Forgets a pressed button without telling it (its window goes).
  void Drop() { pressedButton_.Release(); }

 private:
  void MoveFocus(bool backwards);
  // The focused component of the tab order: the native control that has
  // the system focus, or else the host's record.
  IUnknown* FocusedIn(const std::vector<InterfacePtr<IUnknown>>& order) const;
  IUnknown* ButtonFor(ULONG code, const std::vector<PlacedComponent>& placed);
  // Enter or Escape presses the default or cancel button: a native one gets
  // the key in its own window, a windowless one its key-down now and its
  // key-up with the key's release. False when there is no such button.
  bool PressButtonFor(const KeyEvent& key, WPARAM virtualKey, LPARAM lParam);
  // The release of the key that pressed a button goes to it; false when none
  // is pressed.
  bool ReleasePressedButton(const KeyEvent& key);
  // Drops the character message a taken key-down has already put in the
  // queue, so that nobody sees the key twice.
  void DropPendingCharacter();
  // Escape that nothing else took closes an owned window (a dialog or tool
  // window; never the main window), as its close box would.
  bool ClosesOwnedWindow(const KeyEvent& key);
  // Shift+F10 and the Menu key open the focused component's context menu.
  bool OpensContextMenu(UINT message, WPARAM virtualKey);
  // Escape closes the window's open popups first.
  bool ClosesPopup(const KeyEvent& key);
  // Alt+letter or Alt+digit presses the component that carries it.
  bool PressesMnemonic(UINT message, const KeyEvent& key);
  // Follows Alt: true for the release of an Alt that was used with another
  // key, which must not reach the system (it would enter the menu bar).
  bool SwallowsAltRelease(UINT message, WPARAM virtualKey, LPARAM lParam);

  HWND window_;
  IUnknown* component_;
  FocusState& focus_;
  // The Enter or Escape that pressed a button: its key-up goes to that button.
  InterfacePtr<IUnknown> pressedButton_;
  bool altUsed_ = false;
};
