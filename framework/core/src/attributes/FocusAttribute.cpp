/*
 * Applies an element's "focus" attribute to its component. "initial" registers the component with
 * the focus manager reached through its site; "default", "cancel" and "auto" are accepted without
 * any action here, and other words are reported as invalid.
 */
#include "core/attributes/FocusAttribute.h"

#include <cstring>

#include "core/components/SiteLookups.h"
#include "interfaces/FocusManager.h"
#include "interfaces/HostServices.h"
#include "interfaces/Input.h"

HRESULT ApplyFocusAttribute(ComponentObject& component, IKSOXmlElement* element) {
  ShortString focus;
  if (!component.GetAttributeReader(element).ReadString("focus", &focus, false)) return S_OK;
  InterfacePtr<IFocusable> focusable;
  // Checked before the word is looked at, so a component without IFocusable returns this failure
  // whatever the attribute says.
  const HRESULT hr = focusable.QueryFrom(component.Identity());
  if (FAILED(hr)) return hr;
  const char* word = focus.c_str();
  if (std::strcmp(word, "initial") == 0) {
    InterfacePtr<IKSOObjectFactory> site;
    InterfacePtr<IFocusManager> manager;
    // Without a site or a manager the request is dropped and the result is still S_OK.
    if (SUCCEEDED(component.GetSite(site.Receive())) &&
        SUCCEEDED(CreateSiteObject(site.Get(), IID_IHostServices, manager.Receive())) && manager.IsSet()) {
      manager->SetInitialFocus(component.Identity());
    }
  } else if (std::strcmp(word, "default") != 0 && std::strcmp(word, "cancel") != 0 &&
             std::strcmp(word, "auto") != 0) {
    component.ReportInvalidValue(element, "focus");
  }
  return S_OK;
}
