/*
 * Runs a radio button whose checked state is set by this code, since BS_RADIOBUTTON, unlike the
 * automatic style, leaves that to the program. Space and mouse release call ChangeState, and a
 * switch from off to on in SetState is passed to the group through member_.
 */
#include "controls/native/NativeRadioButton.h"

#include <windowsx.h>

HRESULT NativeRadioButton::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IRadioGroupMember)) return Answer(static_cast<IRadioGroupMember*>(&member_), out);
  return NativeToggleBase::InnerQueryInterface(iid, out);
}

HRESULT NativeRadioButton::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  const HRESULT hr = CreateToggleWindow(element, WS_CHILD | WS_TABSTOP | BS_NOTIFY | BS_LEFT | BS_RADIOBUTTON);
  if (FAILED(hr)) return hr;
  ReadTooltips(element, {"enabledtooltip", "disabledtooltip"});
  return NativeToggleBase::Configure(element);
}

HRESULT NativeRadioButton::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  switch (message->message) {
    case WM_KEYUP:
      if (message->wParam == VK_SPACE) ChangeState(1);
      break;
    case WM_LBUTTONUP: {
      RECT client{};
      GetClientRect(GetWindow(), &client);
      const POINT at{GET_X_LPARAM(message->lParam), GET_Y_LPARAM(message->lParam)};
      // A release outside the button, after dragging off it, changes nothing.
      if (PtInRect(&client, at)) ChangeState(1);
      break;
    }
    default:
      break;
  }
  return NativeToggleBase::HandleMessage(message);
}

HRESULT NativeRadioButton::SetState(long state) {
  const bool wasOn = GetState() != 0;
  const HRESULT hr = NativeToggleBase::SetState(state);
  // Setting a button that is already on does not tell the group again.
  if (SUCCEEDED(hr) && state && !wasOn) member_.Checked(TRUE);
  return hr;
}

HRESULT NativeRadioButton::ReleaseResources() {
  member_.SetGroup(nullptr);
  return NativeToggleBase::ReleaseResources();
}

HRESULT NativeRadioButton::ChangeState(long state) {
  // Zero is refused here, while SetState still accepts it for switching the button off.
  return state ? NativeToggleBase::ChangeState(state) : E_FAIL;
}
