/*
 * Exposes the preferences store to callers that pass text objects instead of C++ strings, and
 * creates itself as a component. GetText and SetText convert the text and pass the store's result
 * on.
 */
#include "monitoring/PreferencesHandlerComponent.h"

#include "core/text/TextFunctions.h"

HRESULT PreferencesHandlerComponent::GetText(const char* section, const char* key, ITextObject** value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  std::string text;
  const HRESULT hr = store_.GetString(section, key, &text);
  // A failed read still hands back an empty text object, while the caller sees the store's error
  // code.
  const HRESULT made = CreateTextFromString(SUCCEEDED(hr) ? text.c_str() : "", value);
  return FAILED(made) ? made : hr;
}

HRESULT PreferencesHandlerComponent::SetText(const char* section, const char* key, ITextObject* value) {
  if (!value) return E_POINTER;
  ShortString text;
  const HRESULT hr = TextToShortString(value, text);
  return FAILED(hr) ? hr : store_.SetString(section, key, text.c_str());
}

HRESULT PreferencesHandlerComponent::Create(IUnknown* outer, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  const InterfacePtr<IKestrinPreferences> object = MakeRef<IKestrinPreferences, PreferencesHandlerComponent>();
  if (!object.IsSet()) return E_OUTOFMEMORY;
  return object->QueryInterface(iid, out);
}
