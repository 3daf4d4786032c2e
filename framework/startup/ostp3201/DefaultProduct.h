#pragma once
#include "core/components/SiteLookups.h"
#include "interfaces/Component.h"
#include "startup/UIProduct.h"

// The plain product of the default product library: a UIProduct whose window
// must show. A definition built hidden (one another product shows when it
// wants it) would leave the host running with nothing on screen to close: it
// is reported and ends the run as a layout that cannot be opened.
class DefaultProduct final : public UIProduct {
 protected:
  HRESULT OpenLayout(IUnknown* document, const char* layoutName, IUnknown** window) override {
    HRESULT hr = UIProduct::OpenLayout(document, layoutName, window);
    InterfacePtr<IOstrelComponent> component;
    if (SUCCEEDED(hr) && SUCCEEDED(component.QueryFrom(*window)) && !component->IsVisible()) {
      ReportComponentError(Context(), "The window of the UI layout is hidden - ", layoutName);
      hr = E_FAIL;
    }
    return hr;
  }
};
