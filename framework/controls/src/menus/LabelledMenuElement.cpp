/*
 * Keeps the label of a menu entry, with the mnemonic marked inside the text itself. Changes go
 * through SetLabel, which bounds and stores the text before it calls OnLabelChanged.
 */
#include "controls/menus/LabelledMenuElement.h"

#include "controls/menus/MenuLabel.h"
#include "core/attributes/AttributeValues.h"
#include "core/text/NarrowText.h"
#include "core/text/SystemText.h"
#include "core/text/TextFunctions.h"

HRESULT LabelledMenuElement::Configure(IKSOXmlElement* element) {
  HRESULT hr = MenuElement::Configure(element);
  if (FAILED(hr)) return hr;
  ShortString text;
  // "text" is read only when "label" can't be. With neither, configuring still succeeds and the
  // label stays as it was.
  if (FAILED(GetAttributeString(element, "label", text)) && FAILED(GetAttributeString(element, "text", text))) {
    return hr;
  }
  return SetLabel(CanonicalLabel(text.c_str()));
}

HRESULT LabelledMenuElement::SetText(ITextObject* text) {
  if (!text) return E_INVALIDARG;
  const std::wstring wide = TextChars(text);
  return SetLabel(NarrowFromWide(wide.c_str(), static_cast<long>(wide.size())));
}

HRESULT LabelledMenuElement::GetText(ITextObject** text) {
  if (!text) return E_INVALIDARG;
  return CreateTextFromString(label_.c_str(), text);
}

HRESULT LabelledMenuElement::SetMnemonic(long index) {
  // The old mark is removed first, so the index counts plain characters. Only the part before the
  // tab can be marked: in "Open", tab, "Ctrl+O" the valid indexes are 0 to 3.
  const std::string plain = PlainLabel(label_, nullptr);
  const long end = static_cast<long>(LabelBeforeTab(plain).size());
  if (index < 0 || index >= end) return E_FAIL;
  return SetLabel(MarkLabel(plain, index));
}

long LabelledMenuElement::GetMnemonic() {
  long mnemonic = -1;
  PlainLabel(label_, &mnemonic);
  return mnemonic;
}

HRESULT LabelledMenuElement::SetLabel(std::string label) {
  // The label becomes the entry's text in the system's menu: bounded as every
  // text that reaches the system.
  if (BoundSystemText(label)) ReportSystemTextCut(site(), "label");
  label_ = std::move(label);
  return OnLabelChanged();
}
