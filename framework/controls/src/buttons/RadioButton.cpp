/*
 * Adds group membership to a toggle button: going from off to on is reported through member_, and
 * a change to off through ChangeState is refused.
 */
#include "controls/buttons/RadioButton.h"

RadioButton::RadioButton() : member_(static_cast<AggregatableObject*>(this)) {}

HRESULT RadioButton::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IRadioGroupMember)) return Answer(static_cast<IRadioGroupMember*>(&member_), out);
  return ToggleButton::InnerQueryInterface(iid, out);
}

void RadioButton::Shutdown() {
  member_.SetGroup(nullptr);
  ToggleButton::Shutdown();
}

HRESULT RadioButton::SetState(long state) {
  // Read before the base changes the state, so switching on a button that is already on isn't
  // reported.
  const bool wasOn = GetState() != 0;
  const HRESULT hr = ToggleButton::SetState(state);
  if (SUCCEEDED(hr) && state != 0 && !wasOn) member_.Checked(TRUE);
  return hr;
}

HRESULT RadioButton::ChangeState(long state) {
  // The inherited click handler asks for !IsOn(), so clicking a button that is on ends here and
  // leaves it on. SetState(0) can still switch it off.
  if (state == 0) return E_FAIL;
  if (GetState() != 0) return S_OK;
  const HRESULT hr = ToggleButton::ChangeState(state);
  if (SUCCEEDED(hr)) member_.Checked(TRUE);
  return hr;
}
