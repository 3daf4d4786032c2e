#include "core/text/SystemText.h"

#include "core/com/InterfacePtr.h"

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
