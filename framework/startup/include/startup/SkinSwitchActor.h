#pragma once
// "SkinSwitchActor": activating the control replaces the open windows by the
// primary layout of the file its "xmlfilename" names (the control's
// "layoutdefinition" must be given as well). The switch itself is the
// SkinSwitchHelper's.
#include <string>

#include "interfaces/Events.h"
#include "startup/ActorBase.h"

OSTREL_GUID(CLSID_SkinSwitchActor, 0x71C24101, 0x6637, 0x4B1B, 0x94, 0xD5, 0x56, 0xED, 0x7A, 0x69, 0x20, 0x50);

class SkinSwitchActor final : public ActorWith<IActivateListener> {
 public:
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE Activated(IUnknown* sender) override;

 private:
  std::string fileName_;
  std::string layoutDefinition_;
};
