#include "core/text/SystemText.h"

#include <windows.h>

#include "core/com/InterfacePtr.h"
#include "core/components/SiteLookups.h"

HRESULT BoundSystemText(ITextObject* text, ITextObject** out) {
  if (!text || !out) return E_INVALIDARG;
  *out = nullptr;
  const long length = text->GetLength();
  if (length <= kMaxSystemTextLength) {
    text->AddRef();
    *out = text;
    return S_OK;
  }
  InterfacePtr<ITextObject> cut;
  HRESULT hr = text->Clone(cut.Receive());
  if (FAILED(hr)) return hr;
  hr = cut->ReplaceRangeWithChars(kMaxSystemTextLength, length - kMaxSystemTextLength, L"", 0);
  if (FAILED(hr)) return hr;
  hr = cut.CopyTo(out);
  return FAILED(hr) ? hr : S_FALSE;
}

bool BoundSystemText(std::string& text) {
  // No character is shorter than a byte: a text of no more bytes than the
  // bound fits without a walk, which costs a call a character (a log
  // viewer's grid writes thousands of long cells a second in a flood).
  if (text.size() <= static_cast<size_t>(kMaxSystemTextLength)) return false;
  const char* end = text.c_str();
  for (long count = 0; *end != '\0' && count < kMaxSystemTextLength; ++count) end = CharNextA(end);
  if (*end == '\0') return false;
  text.resize(static_cast<size_t>(end - text.c_str()));
  return true;
}

HRESULT ReportSystemTextCut(IUnknown* site, const char* attribute) {
  const std::string text = "Text cut to " + std::to_string(kMaxSystemTextLength) + " characters - ";
  return ReportComponentError(site, text.c_str(), attribute);
}
