/*
 * Starts a skin switch when its control is activated. ListenTo accepts only a control with both
 * attributes, and Activated hands the file name to a new helper.
 */
#include "startup/SkinSwitchActor.h"

#include "core/SiteLookups.h"
#include "interfaces/SkinSwitch.h"

HRESULT SkinSwitchActor::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  if (!control) return E_INVALIDARG;
  std::string fileName;
  std::string layoutDefinition;
  if (!ReadComponentAttribute(control, "xmlfilename", &fileName) ||
      !ReadComponentAttribute(control, "layoutdefinition", &layoutDefinition)) {
    return E_FAIL;
  }
  // Stored only once both were read, so a refused control changes nothing.
  fileName_ = std::move(fileName);
  layoutDefinition_ = std::move(layoutDefinition);
  return ActorBase::ListenTo(control, element);
}

HRESULT SkinSwitchActor::Activated(IUnknown*) {
  InterfacePtr<ISkinSwitchStart> helper;
  const HRESULT hr = CreateSiteObject(Context(), CLSID_SkinSwitchHelper, helper.Receive());
  if (FAILED(hr)) return hr;
  // The null parent makes the helper use the host's own container.
  return helper->Start(nullptr, fileName_.c_str());
}
