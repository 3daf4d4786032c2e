/*
 * Wraps a system push button and turns its messages into listener events. Mouse clicks, Enter,
 * Escape on a cancel button and calls to Activate all end in Activated, while BM_SETSTATE drives
 * the separate down and up events. Configure reads focusability and role first because both shape
 * the window style.
 */
#include "controls/native/NativePushButton.h"

#include "controls/common/FaceColours.h"

#include "core/components/EventFunctors.h"

HRESULT NativePushButton::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  AttributeReader reader = GetAttributeReader(element);
  // Focusable unless the attribute says otherwise.
  BOOL focusable = TRUE;
  reader.ReadBool("focusable", &focusable, false);
  SetFocusable(focusable != FALSE);
  ShortString style;
  if (reader.ReadString("style", &style, false)) {
    if (SameWord(style.c_str(), "default")) role_ = kDefaultButton;
    if (SameWord(style.c_str(), "cancel")) role_ = kCancelButton;
  }
  ReportUnimplementedAttribute(element, "icon");

  // The window's default button draws the frame that tells Enter presses it.
  const DWORD kind = role_ == kDefaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  const HRESULT hr = CreateControlWindow(0, "BUTTON", WS_CHILD | kind | (focusable ? WS_TABSTOP : 0));
  if (FAILED(hr)) return hr;
  ReadTooltips(element, {"enabledtooltip", "disabledtooltip"});
  return NativeControl::Configure(element);
}

HRESULT NativePushButton::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  switch (message->message) {
    case BM_SETSTATE: {
      const bool pressed = message->wParam != 0;
      // Repeated messages with the same state give one event; pressed_ holds the last state seen.
      // The message still goes on to the base class.
      if (pressed != pressed_) {
        pressed_ = pressed;
        if (pressed) {
          ButtonDownFunctor down(Identity());
          NotifyListeners(down);
        } else {
          ButtonUpFunctor up(Identity());
          NotifyListeners(up);
        }
      }
      break;
    }
    case WM_COMMAND:
      if (HIWORD(message->wParam) == BN_CLICKED) {
        Activated();
        return S_OK;
      }
      break;
    case WM_KEYDOWN:
      // Enter activates a button of any role, Escape one with the cancel role.
      if (message->wParam == VK_RETURN || (message->wParam == VK_ESCAPE && role_ == kCancelButton)) {
        Activated();
        return S_OK;
      }
      break;
    default:
      break;
  }
  return NativeControl::HandleMessage(message);
}

HRESULT NativePushButton::Activate() {
  // A caller cannot press a button the user could not: disabled or hidden gives E_FAIL and no
  // event.
  if (!IsEffectivelyEnabled() || !IsShown()) return E_FAIL;
  Activated();
  return S_OK;
}

void NativePushButton::Activated() {
  ActivateFunctor activated(Identity());
  NotifyListeners(activated);
}

HBRUSH NativePushButton::CtlColor(HDC deviceContext) { return FaceColourBrush(deviceContext); }
