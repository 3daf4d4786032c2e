/*
 * Keeps a true-or-false state and the Win32 button that shows it in step. Both creation and
 * ChangeState go through SetState, which stores the value, sets the check mark and refreshes the
 * tooltip; ChangeState adds the enabled and shown checks and the notification.
 */
#include "controls/native/NativeToggleBase.h"

#include "controls/common/FaceColours.h"

#include "core/components/EventFunctors.h"

HRESULT NativeToggleBase::SetState(long state) {
  state_ = state != 0;
  Send(BM_SETCHECK, state_ ? BST_CHECKED : BST_UNCHECKED);
  UpdateTooltip();
  return S_OK;
}

HRESULT NativeToggleBase::CreateToggleWindow(IKSOXmlElement* element, DWORD style) {
  const HRESULT hr = CreateControlWindow(0, "BUTTON", style);
  if (FAILED(hr)) return hr;
  BOOL initial = FALSE;
  GetAttributeReader(element).ReadBool("initialstate", &initial, false);
  SetState(initial);
  return S_OK;
}

HRESULT NativeToggleBase::ChangeState(long state) {
  // Both sides are reduced to true or false first, so 5 against a stored 1 is no change.
  if ((state != 0) == (GetState() != 0)) return S_OK;
  if (!IsEffectivelyEnabled() || !IsShown()) return E_FAIL;
  const HRESULT hr = SetState(state);
  if (SUCCEEDED(hr)) {
    ToggleFunctor changed(static_cast<IToggleState*>(this));
    NotifyListeners(changed);
  }
  return hr;
}

HBRUSH NativeToggleBase::CtlColor(HDC deviceContext) { return FaceColourBrush(deviceContext); }
