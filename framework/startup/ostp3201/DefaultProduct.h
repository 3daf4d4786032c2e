#pragma once
#include "core/attributes/AttributeValues.h"
#include "core/components/SiteLookups.h"
#include "interfaces/XmlConfigurable.h"
#include "startup/UIProduct.h"

// The plain product of the default product library: a UIProduct whose window
// must show. A definition whose window is built hidden (one another product
// shows when it wants it) would leave the host running with nothing on
// screen to close: it is reported and ends the run as a layout that cannot
// be opened.
class DefaultProduct final : public UIProduct {
 protected:
  HRESULT OpenLayout(IUnknown* document, const char* layoutName, IUnknown** window) override {
    HRESULT hr = UIProduct::OpenLayout(document, layoutName, window);
    InterfacePtr<IXmlConfigurable> configured;
    InterfacePtr<IKSOXmlElement> element;
    if (SUCCEEDED(hr) && SUCCEEDED(configured.QueryFrom(*window)) &&
        SUCCEEDED(configured->GetElement(element.Receive())) && !ReadBoolAttribute(element.Get(), "visible", true)) {
      ReportComponentError(Context(), "The window of the UI layout is hidden - ", layoutName);
      hr = E_FAIL;
    }
    return hr;
  }
};
