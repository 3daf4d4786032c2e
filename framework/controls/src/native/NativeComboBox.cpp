/*
 * Makes a drop-down list with an editable field behave as an edit text as well. List handling
 * stays with NativeDropDownList, while the selection calls go to the field through combo box
 * messages. Typing reaches the listeners as a text change event.
 */
#include "controls/native/NativeComboBox.h"

#include <algorithm>

#include "controls/text/EditTextOperations.h"
#include "core/components/EventFunctors.h"

namespace {
constexpr DWORD kComboBoxStyle = WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_HASSTRINGS | CBS_OEMCONVERT |
                                 CBS_AUTOHSCROLL | CBS_DROPDOWN;
}  // namespace

HRESULT NativeComboBox::InnerQueryInterface(REFIID iid, void** out) {
  // The edit face answers for the plain text property too.
  if (out && IsEqualIID(iid, IID_ITextProperty)) return Answer(static_cast<IEditText*>(this), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

HRESULT NativeComboBox::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  // Creates the window with the editable style and ends in NativeControl::Configure, because
  // NativeDropDownList::Configure would create a window of its own.
  const HRESULT hr = CreateListWindow(element, WS_EX_CLIENTEDGE, kComboBoxStyle);
  if (FAILED(hr)) return hr;
  long maximum = 0;
  if (GetAttributeReader(element).ReadInt("maxnumcharacters", &maximum, false)) SetMaxCharacters(maximum);
  ReadTooltips(element, {"enabledtooltip", "disabledtooltip"});
  return NativeControl::Configure(element);
}

HRESULT NativeComboBox::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  if (message->message == WM_KEYDOWN && message->wParam == VK_TAB) return E_FAIL;
  if (message->message == WM_COMMAND) {
    switch (HIWORD(message->wParam)) {
      case CBN_EDITUPDATE: {
        TextChangeFunctor changed(static_cast<IEditText*>(this));
        NotifyListeners(changed);
        return S_OK;
      }
      // Answered here so that the end of a selection does not reach the base handler;
      // CBN_SELCHANGE still does.
      case CBN_SELENDOK:
      case CBN_SELENDCANCEL:
        return S_OK;
      default:
        break;
    }
  }
  return NativeDropDownList::HandleMessage(message);
}

long NativeComboBox::GetTextLength() {
  InterfacePtr<ITextObject> text;
  return SUCCEEDED(GetText(text.Receive())) ? text->GetLength() : 0;
}

HRESULT NativeComboBox::GetSelection(long* start, long* end) {
  DWORD first = 0;
  DWORD last = 0;
  Send(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
  if (start) *start = static_cast<long>(first);
  if (end) *end = static_cast<long>(last);
  return S_OK;
}

HRESULT NativeComboBox::SetSelection(long start, long end) {
  // An end past the text is cut to its length: with 5 characters, 2 to 100 becomes 2 to 5, and 7
  // to 100 is refused.
  end = std::min(end, GetTextLength());
  if (end < start) return E_INVALIDARG;
  // The message packs both positions into 16-bit halves of one value: start 2 and end 5 give
  // 0x00050002.
  Send(CB_SETEDITSEL, 0, MAKELPARAM(start, end));
  return S_OK;
}

HRESULT NativeComboBox::GetSelectedText(ITextObject** text) {
  return GetSelectedTextOf(this, text);
}

HRESULT NativeComboBox::ReplaceSelection(ITextObject* text) {
  return ReplaceSelectionOf(this, text);
}

HRESULT NativeComboBox::SetMaxCharacters(long count) {
  Send(CB_LIMITTEXT, static_cast<WPARAM>(count));
  // Kept here because a combo box has no message that reads the limit back.
  maxCharacters_ = count;
  return S_OK;
}
