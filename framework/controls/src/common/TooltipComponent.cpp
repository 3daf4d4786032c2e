/*
 * Keeps a control's tooltip in step with its state: showing the control, or enabling or disabling
 * it while shown, updates the tooltip held under its identity, and hiding it or releasing its
 * resources removes that tooltip.
 */
#include "controls/common/TooltipComponent.h"

HRESULT TooltipComponent::SetSite(IUnknown* context) {
  const HRESULT hr = ComponentBase::SetSite(context);
  if (FAILED(hr)) return hr;
  InterfacePtr<ITooltipService> service;
  // Having no tooltip service is no failure: the site stays set.
  if (SUCCEEDED(GetTooltipService(service.Receive())) && service.IsSet()) tooltips_.SetService(service.Get());
  return hr;
}

void TooltipComponent::OnShownChanged(BOOL shown) {
  ComponentBase::OnShownChanged(shown);
  if (shown) {
    UpdateTooltip();
  } else {
    tooltips_.Remove(Identity());
  }
}

void TooltipComponent::OnEffectiveEnabledChanged(BOOL enabled) {
  ComponentBase::OnEffectiveEnabledChanged(enabled);
  RefreshTooltip();
}

HRESULT TooltipComponent::ReleaseResources() {
  tooltips_.Remove(Identity());
  return ComponentBase::ReleaseResources();
}

void TooltipComponent::UpdateTooltip() {
  tooltips_.UpdateEnabled(Identity(), IsEffectivelyEnabled() != FALSE);
}

void TooltipComponent::RefreshTooltip() {
  // A change while hidden is not lost, since OnShownChanged reads the enabled state afresh.
  if (IsShown()) UpdateTooltip();
}

void TooltipComponent::ReadEnabledTooltips(IKSOXmlElement* element) {
  for (const char* name : {"enabledtooltip", "disabledtooltip"}) {
    if (tooltips_.ReadTooltip(element, name) == S_FALSE) ReportTextCut(name);
  }
}
