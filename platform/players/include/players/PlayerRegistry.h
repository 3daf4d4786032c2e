#pragma once
// The host's named-component registry: one player object per name, made on
// first use for "pre", "post" and "crop" ("crop" also answers the cropping
// overlay); other names are found once registered.
#include <map>
#include <string>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/PlayerFaces.h"

class PlayerRegistry final : public MultiInterfaceObject<IPlayerRegistry> {
 public:
  HRESULT STDMETHODCALLTYPE Find(const char* name, IUnknown** player) override;
  // Configuring takes nothing from the element: the stand-in's players
  // have no attributes.
  HRESULT STDMETHODCALLTYPE ConfigurePlayer(IUnknown* player, IKSOXmlElement*) override;
  HRESULT STDMETHODCALLTYPE Register(const char* name, IUnknown* object) override;

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  std::map<std::string, InterfacePtr<IUnknown>> players_;
};
