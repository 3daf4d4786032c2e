/*
 * Builds either a push-like toggle or a check box from one element. BS_CHECKBOX does not flip its
 * own mark, so a click reported through WM_COMMAND goes to ChangeState, which decides whether the
 * mark moves.
 */
#include "controls/native/NativeToggleButton.h"

namespace {
constexpr DWORD kToggleButtonStyle = WS_CHILD | WS_TABSTOP | BS_NOTIFY | BS_PUSHLIKE | BS_CHECKBOX;
constexpr DWORD kCheckBoxStyle = WS_CHILD | WS_TABSTOP | BS_NOTIFY | BS_LEFT | BS_CHECKBOX;
}  // namespace

HRESULT NativeToggleButton::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  const bool checkBox = ElementLocalName(ElementTypeName(element)) == "nativecheckbox";
  ReportUnimplementedAttribute(element, "icon");
  const HRESULT hr = CreateToggleWindow(element, checkBox ? kCheckBoxStyle : kToggleButtonStyle);
  if (FAILED(hr)) return hr;
  ReadTooltips(element, {"enabledontooltip", "enabledofftooltip", "disabledontooltip", "disabledofftooltip"});
  return NativeToggleBase::Configure(element);
}

HRESULT NativeToggleButton::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  switch (message->message) {
    case WM_COMMAND:
      // The high word holds the notification code. BS_NOTIFY makes the button report focus changes
      // as well, and those go on to the base.
      if (HIWORD(message->wParam) == BN_CLICKED) {
        ChangeState(!GetState());
        return S_OK;
      }
      break;
    case WM_LBUTTONDBLCLK:
      // The second press of a double click is a click of its own.
      if (IsEffectivelyEnabled()) Send(BM_CLICK);
      return S_OK;
    default:
      break;
  }
  return NativeToggleBase::HandleMessage(message);
}

void NativeToggleButton::UpdateTooltip() {
  tooltip().UpdateOnOff(Identity(), IsEffectivelyEnabled() != FALSE, GetState() != 0);
}
