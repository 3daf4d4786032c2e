/*
 * Keeps a label's text as a copy of its own, together with its font and the line height measured
 * for that font.
 */
#include "core/text/LabelTextState.h"

#include "core/text/TextFunctions.h"

HRESULT LabelText::SetText(ITextObject* text) {
  if (!text) return E_INVALIDARG;
  InterfacePtr<ITextObject> copy;
  // The old text is replaced only once the clone has succeeded.
  const HRESULT hr = CloneText(text, copy.Receive());
  if (FAILED(hr)) return hr;
  text_ = copy;
  return S_OK;
}

HRESULT LabelText::SetFont(const ShortString& face, long style, long size) {
  face_ = face;
  style_ = style;
  size_ = size;
  // The font is already stored here, but without a renderer lineHeight_ keeps its earlier value.
  if (!renderer_.IsSet()) return E_FAIL;
  InterfacePtr<ITextObject> sample;
  HRESULT hr = CreateTextFromString("A", sample.Receive());
  if (FAILED(hr)) return hr;
  SIZE extent{};
  hr = renderer_->Measure(sample.Get(), face_.c_str(), style_, size_, &extent);
  if (SUCCEEDED(hr)) lineHeight_ = extent.cy;
  return hr;
}
