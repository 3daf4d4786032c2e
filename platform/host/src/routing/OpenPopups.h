#pragma once
// The popup windows of window buttons that are open, with the rules that
// close them as a drop-down list closes: a second press of the button,
// Escape in the owner, a press in the owner away from the button, and the
// owner losing the activation. A popup is owned by its button's window, so
// it stays above it and never outlives it. GUI thread.
#include <windows.h>

#include <vector>

class OpenPopups {
 public:
  static OpenPopups& Instance();

  // Shows the popup, owned by `owner`, without taking the activation from
  // it; `button` is the button's rectangle on the screen.
  void Open(HWND popup, HWND owner, const RECT& button);
  // Hides the popup; false when it was not open.
  bool Close(HWND popup);
  bool IsOpen(HWND popup) const;

  // Escape in the owner: closes its popups; true when one was open.
  bool Escape(HWND owner);
  // A mouse message of any window: a press in an owner away from the
  // button closes the owner's popups.
  void Mouse(HWND window, UINT message, LPARAM lParam);
  // The owner lost the activation.
  void Deactivated(HWND owner);

 private:
  struct Entry {
    HWND popup;
    HWND owner;
    RECT button;
  };
  // Closes the popups of the owner; true when there was one.
  bool CloseOwnedBy(HWND owner);
  void Forget(HWND popup);

  std::vector<Entry> open_;
};
