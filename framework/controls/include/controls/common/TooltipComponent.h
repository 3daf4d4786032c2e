#pragma once
// A self-drawn control with state tooltips: registered with the host's
// tooltip service under the text of its state while it is shown, renewed
// when its enabled state changes, withdrawn when it is hidden or gives back
// its resources. The default texts are "enabledtooltip" / "disabledtooltip".
#include "core/components/ComponentBase.h"
#include "core/components/TooltipSupport.h"

class TooltipComponent : public ComponentBase {
 public:
  // Also takes the site's tooltip service.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;
  void STDMETHODCALLTYPE OnShownChanged(BOOL shown) override;
  void STDMETHODCALLTYPE OnEffectiveEnabledChanged(BOOL enabled) override;
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;

 protected:
  TooltipComponent() = default;
  ~TooltipComponent() override = default;

  // Registers the tooltip text of the control's current state.
  virtual void UpdateTooltip();
  // Renews the registration while the control is shown.
  void RefreshTooltip();
  // Reads "enabledtooltip" and "disabledtooltip".
  void ReadEnabledTooltips(IKSOXmlElement* element);

  TooltipSupport& tooltips() { return tooltips_; }

 private:
  TooltipSupport tooltips_;
};
