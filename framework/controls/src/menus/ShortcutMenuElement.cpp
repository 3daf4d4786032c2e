/*
 * Keeps a menu entry's shortcut and shows it in the label after a tab. Markup text and direct key
 * codes both go through SetShortcutKey, which stores the pair only after ApplyShortcut has made
 * the display text and rewritten the label. display_ holds that text, so that a later label change
 * can append it again.
 */
#include "controls/menus/ShortcutMenuElement.h"

#include "controls/menus/MenuLabel.h"
#include "controls/menus/ShortcutKeys.h"
#include "core/text/NarrowText.h"
#include "core/text/TextFunctions.h"

HRESULT ShortcutMenuElement::SetShortcutText(ITextObject* text) {
  if (!text) return E_INVALIDARG;
  const std::wstring wide = TextChars(text);
  ShortcutKey shortcut;
  HRESULT hr = ParseShortcutText(NarrowFromWide(wide.c_str(), static_cast<long>(wide.size())).c_str(), &shortcut);
  if (FAILED(hr)) return hr;
  hr = SetShortcutKey(shortcut.key, shortcut.modifiers);
  if (FAILED(hr)) return hr;
  // Stored last, so that a refused text does not replace the previous one.
  shortcutText_ = InterfacePtr<ITextObject>(text);
  return S_OK;
}

HRESULT ShortcutMenuElement::GetShortcutText(ITextObject** text) {
  if (!text) return E_INVALIDARG;
  return shortcutText_.CopyTo(text);
}

HRESULT ShortcutMenuElement::SetShortcutKey(ULONG key, ULONG modifiers) {
  if (key == key_ && modifiers == modifiers_) return S_OK;
  HRESULT hr = ApplyShortcut(key, modifiers);
  if (FAILED(hr)) return hr;
  key_ = key;
  modifiers_ = modifiers;
  return S_OK;
}

HRESULT ShortcutMenuElement::GetShortcutKey(ULONG* key, ULONG* modifiers) {
  if (!key || !modifiers) return E_INVALIDARG;
  *key = key_;
  *modifiers = modifiers_;
  // Both outputs are filled even when no key is set and the result is a failure.
  return key_ != 0 ? S_OK : E_FAIL;
}

HRESULT ShortcutMenuElement::ConfigureShortcut(IKSOXmlElement* element) {
  TextRef text;
  AttributeReader reader = Reader(element);
  if (!reader.ReadText("shortcutkey", &text, false)) return S_OK;
  HRESULT hr = text.Get() ? SetShortcutText(text.Get()) : E_FAIL;
  if (FAILED(hr)) reader.ReportInvalidValue("shortcutkey");
  return hr;
}

HRESULT ShortcutMenuElement::ApplyShortcut(ULONG key, ULONG modifiers) {
  const std::string display = ShortcutDisplayText(key, modifiers);
  // Key 0 clears the shortcut; any other key needs a display text and is refused before display_
  // changes.
  if (key != 0 && display.empty()) return E_FAIL;
  display_ = display;
  return SetLabelKeepingShortcut(LabelBeforeTab(Label()));
}

HRESULT ShortcutMenuElement::SetLabelKeepingShortcut(const std::string& label) {
  const std::string own = LabelBeforeTab(label);
  return SetLabel(display_.empty() ? own : own + '\t' + display_);
}
