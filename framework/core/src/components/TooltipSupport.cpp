/*
 * Keeps tooltip texts under their attribute names and registers the one that fits a component's
 * state with a tooltip service. ReadTooltip fills the map and SetService supplies the service;
 * UpdateEnabled and UpdateOnOff then pick a name and pass it to ShowFor. While HasTexts returns 0,
 * both update calls succeed without needing a service.
 */
#include "core/components/TooltipSupport.h"

#include "core/text/SystemText.h"
#include "core/text/TextFunctions.h"

TooltipSupport::TooltipSupport() : defaultName_("enabledtooltip") {}

HRESULT TooltipSupport::SetService(ITooltipService* service) {
  if (!service) return E_INVALIDARG;
  service_ = InterfacePtr<ITooltipService>(service);
  return S_OK;
}

HRESULT TooltipSupport::SetDefaultName(const char* name) {
  if (!name || !*name) return E_INVALIDARG;
  defaultName_ = name;
  return S_OK;
}

HRESULT TooltipSupport::ReadTooltip(IKSOXmlElement* element, const char* name) {
  if (!element || !name || !*name) return E_INVALIDARG;
  InterfacePtr<ITextObject> text;
  if (FAILED(element->GetAttributeText(name, text.Receive())) || !text.IsSet()) return E_FAIL;
  InterfacePtr<ITextObject> copy;
  HRESULT hr = CloneText(text.Get(), copy.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<ITextObject> bounded;
  const HRESULT bound = BoundSystemText(copy.Get(), bounded.Receive());
  if (FAILED(bound)) return bound;
  hr = texts_.SetAt(name, bounded.Get());
  // Returning bound instead of S_OK lets a different success code from BoundSystemText reach the
  // caller.
  return FAILED(hr) ? hr : bound;
}

HRESULT TooltipSupport::ShowFor(IUnknown* target, const char* name) {
  if (!target || !name || !*name) return E_INVALIDARG;
  if (!service_.IsSet()) return E_FAIL;
  InterfacePtr<IUnknown> found;
  // A name without a stored text falls back to the default name; if that has none either, found
  // stays empty and nothing is registered.
  if (!texts_.Lookup(name, found.Receive()) && defaultName_.GetLength() > 0) {
    texts_.Lookup(defaultName_.c_str(), found.Receive());
  }
  // The map holds only the text objects ReadTooltip stored.
  auto* text = static_cast<ITextObject*>(found.Get());
  if (!text || text->GetLength() == 0) return S_OK;
  const HRESULT hr = service_->Register(target, text);
  // Only a successful registration is recorded, because Remove takes null to mean there is nothing
  // to undo.
  target_ = SUCCEEDED(hr) ? target : nullptr;
  return hr;
}

HRESULT TooltipSupport::Remove(IUnknown* target) {
  if (!target) return E_INVALIDARG;
  if (!service_.IsSet()) return E_FAIL;
  if (target_ == nullptr) return S_OK;
  const HRESULT hr = service_->Unregister(target_);
  // target_ survives a failed call, so Remove can be tried again.
  if (FAILED(hr)) return hr;
  target_ = nullptr;
  return S_OK;
}

HRESULT TooltipSupport::UpdateEnabled(IUnknown* target, bool enabled) {
  if (HasTexts() == 0) return S_OK;
  return ShowFor(target, enabled ? "enabledtooltip" : "disabledtooltip");
}

HRESULT TooltipSupport::UpdateOnOff(IUnknown* target, bool enabled, bool on, const char* enabledOff,
                                    const char* disabledOff, const char* enabledOn, const char* disabledOn) {
  if (HasTexts() == 0) return S_OK;
  // The enabled text of the same on/off state becomes the fallback: with on true and enabled
  // false, ShowFor tries disabledOn, then enabledOn. A null or empty name is refused and leaves
  // the former default.
  SetDefaultName(on ? enabledOn : enabledOff);
  const char* state = on ? (enabled ? enabledOn : disabledOn) : (enabled ? enabledOff : disabledOff);
  return ShowFor(target, state);
}
