/*
 * Prepares label text: ParseMnemonic strips the ampersand markers and finds the marked character,
 * and two further functions convert line breaks between CR LF and LF. The line break functions
 * change the text object in place, while ParseMnemonic leaves the label alone and builds a new
 * object.
 */
#include "core/text/LabelText.h"

#include <string>

#include "core/com/InterfacePtr.h"
#include "core/text/TextFunctions.h"

namespace {

HRESULT SetChars(ITextObject* text, const std::wstring& chars) {
  return text->ReplaceRangeWithChars(0, text->GetLength(), chars.data(), static_cast<long>(chars.size()));
}

HRESULT ReplaceLineBreaks(ITextObject* text, const std::wstring& from, const std::wstring& to) {
  if (!text) return E_INVALIDARG;
  const std::wstring chars = TextChars(text);
  std::wstring result;
  result.reserve(chars.size());
  for (size_t at = 0; at < chars.size();) {
    // At a match the whole sequence is skipped, so replacement text is not scanned again.
    if (chars.compare(at, from.size(), from) == 0) {
      result += to;
      at += from.size();
    } else {
      result += chars[at++];
    }
  }
  return SetChars(text, result);
}

}  // namespace

HRESULT ParseMnemonic(ITextObject* label, TextRef* out, long* index) {
  if (!label || !out || !index) return E_INVALIDARG;
  const std::wstring chars = TextChars(label);
  std::wstring result;
  *index = -1;
  bool marked = false;
  for (size_t at = 0; at < chars.size(); ++at) {
    if (chars[at] != L'&') {
      result += chars[at];
    } else if (at + 1 < chars.size() && chars[at + 1] == L'&') {
      // A doubled ampersand stands for a literal one: "Save && E&xit" becomes "Save & Exit" with
      // index 8, the x.
      result += L'&';
      ++at;
    } else if (!marked) {
      marked = true;
      // The index refers to the stripped text. A lone ampersand at the very end is dropped and
      // leaves the index at -1.
      if (at + 1 < chars.size()) *index = static_cast<long>(result.size());
    } else {
      // Only the first single ampersand marks a character; later ones stay in the text.
      result += L'&';
    }
  }
  InterfacePtr<ITextObject> text;
  HRESULT hr = label->CreateEmpty(text.Receive());
  if (FAILED(hr)) return hr;
  if (FAILED(hr = SetChars(text.Get(), result))) return hr;
  *out = TextRef(text.Get());
  return S_OK;
}

HRESULT CollapseLineBreaks(ITextObject* text) {
  return ReplaceLineBreaks(text, L"\r\n", L"\n");
}

HRESULT ExpandLineBreaks(ITextObject* text) {
  return ReplaceLineBreaks(text, L"\n", L"\r\n");
}
