/*
 * Wraps the Win32 edit control, single-line or multiline, as an edit text component. Configure
 * settles the window style from the markup before it creates the window, then applies the
 * remaining settings by message. The read-only, password and limit values are asked from the
 * window each time rather than stored here, so those calls depend on the window. A multiline field
 * erases its own background around the text lines, in the same colour that CtlColor gives the
 * control.
 */
#include "controls/native/NativeEditText.h"

#include <algorithm>

#include "controls/text/EditTextOperations.h"
#include "core/com/Result.h"
#include "core/components/EventFunctors.h"
#include "core/text/LabelText.h"
#include "core/text/TextRef.h"

namespace {

constexpr DWORD kEditStyle = WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kMultilineStyle = ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL;
constexpr long kMargin = 2;

void Fill(HDC deviceContext, long left, long top, long right, long bottom, HBRUSH brush) {
  // Skips empty areas: a text rectangle that reaches the edge of the client area leaves a strip of
  // no width or height.
  if (right <= left || bottom <= top) return;
  const RECT area{left, top, right, bottom};
  FillRect(deviceContext, &area, brush);
}

}  // namespace

HRESULT NativeEditText::InnerQueryInterface(REFIID iid, void** out) {
  // The edit face answers for the plain text property too.
  if (out && IsEqualIID(iid, IID_ITextProperty)) return Answer(static_cast<IEditText*>(this), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

HRESULT NativeEditText::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  AttributeReader reader = GetAttributeReader(element);
  BOOL password = FALSE;
  reader.ReadBool("passwordfield", &password, false);
  DWORD style = kEditStyle | (password ? ES_PASSWORD : 0);
  ShortString editType;
  if (reader.ReadString("edittype", &editType, false)) {
    if (SameWord(editType.c_str(), "multiline")) {
      // Without ES_AUTOHSCROLL a multiline edit control wraps its lines at the right edge.
      style = (style & ~DWORD{ES_AUTOHSCROLL}) | kMultilineStyle;
      multiline_ = true;
    } else if (!SameWord(editType.c_str(), "singleline")) {
      // An unknown option is only reported, and the field stays single-line.
      ReportError("edittype option not recognized ", editType.c_str());
    }
  }

  HRESULT hr = CreateControlWindow(WS_EX_CLIENTEDGE, "EDIT", style);
  if (FAILED(hr)) return hr;
  Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(kMargin, kMargin));

  BOOL readOnly = FALSE;
  reader.ReadBool("readonly", &readOnly, false);
  // Comes after the creation, because SetReadOnly works by a message to the window.
  SetReadOnly(readOnly);
  long maximum = 0;
  if (reader.ReadInt("maxnumcharacters", &maximum, false)) SetMaxCharacters(maximum);
  TextRef raw;
  if (reader.ReadText("text", &raw, false)) {
    TextRef text;
    long mnemonic = -1;
    // The field gets the text that ParseMnemonic returns, not the raw attribute; when parsing
    // fails, no text is set.
    if (SUCCEEDED(ParseMnemonic(raw.Get(), &text, &mnemonic))) SetText(text.Get());
  }

  ReadTooltips(element, {"enabledtooltip", "disabledtooltip"});
  return NativeControl::Configure(element);
}

HRESULT NativeEditText::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  switch (message->message) {
    case WM_COMMAND:
      if (HIWORD(message->wParam) == EN_UPDATE) {
        TextChangeFunctor changed(static_cast<IEditText*>(this));
        NotifyListeners(changed);
        return S_OK;
      }
      break;
    case WM_CHAR:
      // The window's own procedure inserts the line break.
      if (message->wParam == VK_RETURN && multiline_ && !IsReadOnly()) return OSTREL_S_PASSON;
      break;
    case WM_ERASEBKGND:
      if (multiline_) {
        EraseAroundText(reinterpret_cast<HDC>(message->wParam));
        // The nonzero result tells Windows that the background is already erased.
        message->result = 1;
        return S_OK;
      }
      break;
    default:
      break;
  }
  return NativeControl::HandleMessage(message);
}

COLORREF NativeEditText::BackgroundColor() {
  // Read-only and disabled fields share the button face colour, while CtlColor greys the text only
  // when the field is disabled.
  return GetSysColor(IsReadOnly() || !IsEffectivelyEnabled() ? COLOR_BTNFACE : COLOR_WINDOW);
}

HBRUSH NativeEditText::CtlColor(HDC deviceContext) {
  const COLORREF background = BackgroundColor();
  SetBkColor(deviceContext, background);
  SetTextColor(deviceContext, GetSysColor(IsEffectivelyEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  return CreateSolidBrush(background);
}

void NativeEditText::EraseAroundText(HDC deviceContext) {
  RECT client{};
  RECT text{};
  GetClientRect(GetWindow(), &client);
  Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
  TEXTMETRICA metrics{};
  // The line height is measured in DEFAULT_GUI_FONT, and the font selected before is put back at
  // once.
  const HGDIOBJ previous = SelectObject(deviceContext, GetStockObject(DEFAULT_GUI_FONT));
  GetTextMetricsA(deviceContext, &metrics);
  SelectObject(deviceContext, previous);
  const long lineHeight = std::max<long>(metrics.tmHeight, 1);
  // Counts no more lines than fit. With a text rectangle from 2 to 67, a line height of 13 and 3
  // lines of text, 5 would fit, 3 are taken and textBottom is 2 + 39 = 41.
  const long lines = std::min<long>((text.bottom - text.top) / lineHeight, static_cast<long>(Send(EM_GETLINECOUNT)));
  const long textBottom = text.top + lines * lineHeight;

  const HBRUSH brush = CreateSolidBrush(BackgroundColor());
  // The left and right strips run the full height and the other two lie between them, so the
  // strips do not overlap and the text lines stay untouched.
  Fill(deviceContext, client.left, client.top, text.left, client.bottom, brush);
  Fill(deviceContext, text.left, textBottom, text.right, client.bottom, brush);
  Fill(deviceContext, text.right, client.top, client.right, client.bottom, brush);
  Fill(deviceContext, text.left, client.top, text.right, text.top, brush);
  DeleteObject(brush);
}

// --- IEditText ------------------------------------------------------------

HRESULT NativeEditText::SetText(ITextObject* text) {
  return SetLabel(text);
}

HRESULT NativeEditText::GetText(ITextObject** text) {
  return ReadWindowText(text);
}

long NativeEditText::GetTextLength() {
  InterfacePtr<ITextObject> text;
  return SUCCEEDED(GetText(text.Receive())) ? text->GetLength() : 0;
}

BOOL NativeEditText::IsPassword() {
  return (GetWindowLongPtrA(GetWindow(), GWL_STYLE) & ES_PASSWORD) != 0;
}

BOOL NativeEditText::IsReadOnly() {
  return (GetWindowLongPtrA(GetWindow(), GWL_STYLE) & ES_READONLY) != 0;
}

HRESULT NativeEditText::SetReadOnly(BOOL readOnly) {
  // The message returns nonzero on success, so the 0 that Send gives without a window becomes
  // E_FAIL.
  return Send(EM_SETREADONLY, readOnly ? TRUE : FALSE) ? S_OK : E_FAIL;
}

HRESULT NativeEditText::GetSelection(long* start, long* end) {
  DWORD first = 0;
  DWORD last = 0;
  // The positions are taken through the pointers, as the packed return value has only 16 bits for
  // each.
  Send(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
  if (start) *start = static_cast<long>(first);
  if (end) *end = static_cast<long>(last);
  return S_OK;
}

HRESULT NativeEditText::SetSelection(long start, long end) {
  // The end is clipped to the text, so a start beyond it is refused: with 4 characters, 6 to 9
  // becomes 6 to 4.
  end = std::min(end, GetTextLength());
  if (end < start) return E_INVALIDARG;
  Send(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
  return S_OK;
}

HRESULT NativeEditText::GetSelectedText(ITextObject** text) {
  return GetSelectedTextOf(this, text);
}

HRESULT NativeEditText::ReplaceSelection(ITextObject* text) {
  return ReplaceSelectionOf(this, text);
}

long NativeEditText::GetMaxCharacters() {
  return static_cast<long>(Send(EM_GETLIMITTEXT));
}

HRESULT NativeEditText::SetMaxCharacters(long count) {
  // Limits what the user can enter; text set by the program may be longer, and 0 asks for the
  // largest limit Windows allows.
  Send(EM_LIMITTEXT, static_cast<WPARAM>(count));
  return S_OK;
}
