/*
 * Moves the keyboard focus between the components of one window and keeps its own record in step
 * with the system focus. A change runs in a fixed order: the new component is recorded, the old
 * one releases the focus, the new one receives it, and then the clients are told. Changes the
 * system makes by itself enter through NativeFocusTaken, which updates the record without setting
 * the system focus again.
 */
#include "input/FocusState.h"

#include "core/com/FaceOf.h"
#include "core/windows/ComponentPlacement.h"
#include "core/windows/HostWindow.h"
#include "input/WindowScopes.h"
#include "interfaces/Component.h"
#include "interfaces/Input.h"

namespace {

// Stays -1 when the component offers no IAccessibleInfo.
long IdOf(IUnknown* component) {
  long id = -1;
  if (const auto info = FaceOf<IAccessibleInfo>(component); info.IsSet()) info->GetId(&id);
  return id;
}

// Whether the system focus is in the native window (or a part of it, the
// edit field of a combo box).
bool HoldsSystemFocus(HWND native) {
  const HWND system = GetFocus();
  return system && (system == native || IsChild(native, system));
}

}  // namespace

// COM gives one IUnknown pointer per object whichever interface is asked, so this form is the one
// to hold.
InterfacePtr<IUnknown> FocusState::Identity(IUnknown* component) {
  InterfacePtr<IUnknown> identity;
  if (component) identity.QueryFrom(component);
  return identity;
}

bool FocusState::CanTake(IUnknown* component) {
  if (!component) return false;
  if (const HWND native = NativeWindowOf(component)) return IsWindowEnabled(native) != FALSE;
  const auto focusable = FaceOf<IFocusable>(component);
  // A component without this interface is judged by IsFocusable alone.
  const auto placed = FaceOf<IOstrelComponent>(component);
  return focusable.IsSet() && focusable->IsFocusable() && (!placed.IsSet() || placed->IsEffectivelyEnabled());
}

HRESULT FocusState::SetFocus(IUnknown* component) {
  const HWND native = NativeWindowOf(component);
  if (SameComponent(component, focused_.Get()) && (!native || HoldsSystemFocus(native))) return S_OK;
  if (component && !CanTake(component)) return E_FAIL;
  // The record is right but the system focus has gone elsewhere: it is only brought back, and the
  // clients hear nothing.
  if (SameComponent(component, focused_.Get())) {
    ::SetFocus(native);
    return S_OK;
  }
  const auto focusable = FaceOf<IFocusable>(component);

  // The record changes before the system focus moves, so a NativeFocusTaken arriving during the
  // move finds the component already recorded and returns. Holding the old component here keeps it
  // alive until the clients have been told.
  InterfacePtr<IUnknown> old = Replace(component);
  if (native) {
    ::SetFocus(native);
  } else {
    // Keys of windowless components arrive at the top-level window.
    if (GetFocus() != window_) ::SetFocus(window_);
    if (focusable.IsSet()) focusable->TakeFocus();
  }
  TellClients(component);
  return S_OK;
}

void FocusState::NativeFocusTaken(IUnknown* component) {
  if (!component || SameComponent(component, focused_.Get())) return;
  Replace(component);
  TellClients(component);
}

InterfacePtr<IUnknown> FocusState::Replace(IUnknown* component) {
  InterfacePtr<IUnknown> old = std::move(focused_);
  // Stored before the old component is called, so code run by ReleaseFocus already sees the new
  // focus.
  focused_ = Identity(component);
  if (const auto previous = FaceOf<IFocusable>(old.Get()); previous.IsSet()) previous->ReleaseFocus();
  return old;
}

void FocusState::TellClients(IUnknown* component) {
  const long id = IdOf(component);
  for (const auto& client : ClientsOf(window_)) client->FocusChanged(id);
}

void FocusState::Drop() {
  focused_.Release();
  initial_.Release();
  defaultButton_.Release();
  cancelButton_.Release();
}

HRESULT FocusState::SetInitialFocus(IUnknown* component) {
  initial_ = Identity(component);
  // Before the first show, S_OK means only that the component was recorded; whether it can take
  // the focus is tested when it is applied.
  return shown_ ? SetFocus(component) : S_OK;
}

void FocusState::Shown() {
  if (shown_) return;
  // Set before the focus moves, so a nested call does not apply it again.
  shown_ = true;
  if (initial_.IsSet()) SetFocus(initial_.Get());
}
