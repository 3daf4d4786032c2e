#pragma once
// The keyboard focus of one top-level host window: the focused component,
// the one focused when the window first shows, and its default and cancel
// buttons (all held). Moving the focus releases it from the old component
// and gives it to the new one (a native one gets the system focus), then
// tells the focus-manager clients the new component's id. GUI thread.
#include <windows.h>

#include "core/com/InterfacePtr.h"

class FocusState {
 public:
  explicit FocusState(HWND window) : window_(window) {}

  // Null clears the focus. E_FAIL for a component that cannot take it.
  HRESULT SetFocus(IUnknown* component);
  // A native control of the window took the system focus by itself (a
  // click): it becomes the focused component, so that the record and the
  // system focus never drift apart.
  void NativeFocusTaken(IUnknown* component);
  // Whether the component can take the focus: an enabled native control, or
  // a windowless component that is focusable and enabled with its ancestors.
  static bool CanTake(IUnknown* component);
  IUnknown* Focused() const { return focused_.Get(); }

  // Kept for the first show; applied at once when the window already shows.
  HRESULT SetInitialFocus(IUnknown* component);
  // The window is shown: the initial focus is applied the first time.
  void Shown();

  void SetDefaultButton(IUnknown* component) { defaultButton_ = Identity(component); }
  void SetCancelButton(IUnknown* component) { cancelButton_ = Identity(component); }
  IUnknown* DefaultButton() const { return defaultButton_.Get(); }
  IUnknown* CancelButton() const { return cancelButton_.Get(); }
  // Forgets every component held, without telling them.
  void Drop();

 private:
  static InterfacePtr<IUnknown> Identity(IUnknown* component);
  // Records the new focused component and releases the focus from the old
  // one, which is given back.
  InterfacePtr<IUnknown> Replace(IUnknown* component);
  void TellClients(IUnknown* component);

  HWND window_;
  InterfacePtr<IUnknown> focused_;
  InterfacePtr<IUnknown> initial_;
  InterfacePtr<IUnknown> defaultButton_;
  InterfacePtr<IUnknown> cancelButton_;
  bool shown_ = false;
};
