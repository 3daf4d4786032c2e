/*
 * Shows a label in a system static control, breaking its lines to fit the width. SetText,
 * SetMnemonic and OnSized all lead to ShowWrapped, which measures the label with the control's
 * font and writes the wrapped copy to the window. Wrapping starts afresh from the label each time,
 * so breaks made for an earlier width do not linger.
 */
#include "controls/native/NativeStaticText.h"

#include <vector>

#include "controls/common/FaceColours.h"
#include "core/text/LabelText.h"
#include "core/text/TextRef.h"

namespace {

long TextWidth(HDC deviceContext, const std::string& text) {
  SIZE extent{0, 0};
  GetTextExtentPoint32A(deviceContext, text.data(), static_cast<int>(text.size()), &extent);
  return extent.cx;
}

}  // namespace

// Breaks by turning spaces into newlines, so the length and every index stay the same. With room
// for seven equal-width characters, "one two three" overflows at its end and the space at index 7
// becomes the break. A single word wider than the line is left whole.
std::string WrapText(HDC deviceContext, const std::string& text, long width) {
  // Without a width there is nothing to wrap to.
  if (width <= 0) return text;
  std::string wrapped = text;
  size_t lineStart = 0;
  size_t lastSpace = std::string::npos;
  // Runs one past the last character so that the final word is measured too.
  for (size_t index = 0; index <= wrapped.size(); ++index) {
    const bool end = index == wrapped.size();
    const char c = end ? '\0' : wrapped[index];
    if (!end && c != ' ' && c != '\n') continue;
    // A word ends here: break at the space before it when the line overflows.
    if (lastSpace != std::string::npos &&
        TextWidth(deviceContext, wrapped.substr(lineStart, index - lineStart)) > width) {
      wrapped[lastSpace] = '\n';
      lineStart = lastSpace + 1;
      lastSpace = std::string::npos;
    }
    if (c == '\n') {
      lineStart = index + 1;
      lastSpace = std::string::npos;
    } else if (c == ' ') {
      lastSpace = index;
    }
  }
  return wrapped;
}

HRESULT NativeStaticText::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  AttributeReader reader = GetAttributeReader(element);
  DWORD style = WS_CHILD;
  ShortString align;
  if (reader.ReadString("align", &align, false)) {
    if (SameWord(align.c_str(), "center")) style |= SS_CENTER;
    if (SameWord(align.c_str(), "right")) style |= SS_RIGHT;
  }
  ShortString valign;
  if (reader.ReadString("valign", &valign, false)) {
    if (SameWord(valign.c_str(), "middle")) style |= SS_CENTERIMAGE;
    if (SameWord(valign.c_str(), "bottom")) ReportInvalidValue(element, "valign=bottom");
  }

  const HRESULT hr = CreateControlWindow(0, "STATIC", style);
  if (FAILED(hr)) return hr;

  TextRef raw;
  if (reader.ReadText("text", &raw, false)) {
    TextRef text;
    // -1 stands for a label without a mnemonic.
    long mnemonic = -1;
    if (SUCCEEDED(ParseMnemonic(raw.Get(), &text, &mnemonic))) {
      SetText(text.Get());
      if (mnemonic != -1) {
        InterfacePtr<IMnemonicTarget> target;
        if (SUCCEEDED(target.QueryFrom(Identity()))) target->SetMnemonic(mnemonic);
      }
    }
  }

  ReadTooltips(element, {"enabledtooltip", "disabledtooltip"});
  return NativeControl::Configure(element);
}

HBRUSH NativeStaticText::CtlColor(HDC deviceContext) { return FaceColourBrush(deviceContext); }

HRESULT NativeStaticText::SetText(ITextObject* text) {
  const HRESULT hr = SetLabel(text);
  if (SUCCEEDED(hr)) ShowWrapped();
  return hr;
}

HRESULT NativeStaticText::SetMnemonic(long index) {
  const HRESULT hr = NativeControl::SetMnemonic(index);
  if (SUCCEEDED(hr) && label()) ShowWrapped();
  return hr;
}

long NativeStaticText::GetTextLength() {
  // Counts the label's text, not the wrapped window text.
  return label() ? label()->GetLength() : 0;
}

void NativeStaticText::OnSized() {
  if (label()) ShowWrapped();
}

void NativeStaticText::ShowWrapped() {
  const HWND window = GetWindow();
  if (!window) return;
  SIZE size{};
  GetSize(&size);
  HDC deviceContext = GetDC(window);
  if (!deviceContext) return;
  // A device context from GetDC starts with the system font, so the control's own is selected for
  // the widths to match what is drawn; without one the default stays.
  const auto font = reinterpret_cast<HGDIOBJ>(Send(WM_GETFONT));
  const HGDIOBJ previous = font ? SelectObject(deviceContext, font) : nullptr;
  const std::string wrapped = WrapText(deviceContext, WindowTextForLabel(), size.cx);
  if (previous) SelectObject(deviceContext, previous);
  ReleaseDC(window, deviceContext);
  SetWindowTextA(window, wrapped.c_str());
  InvalidateRect(window, nullptr, TRUE);
}
