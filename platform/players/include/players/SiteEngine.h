#pragma once
// A player's engine object: the factory that makes its display sites.
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/PlayerFaces.h"

namespace players {

class StandInPlayer;

class SiteEngine final : public MultiInterfaceObject<IPlayerEngine, IKSOObjectFactory> {
 public:
  void SetPlayer(StandInPlayer* player, IUnknown* identity);

  // Makes a site for {00000D01}; other classes E_FAIL.
  HRESULT STDMETHODCALLTYPE CreateInstance(REFCLSID clsid, IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE CreateInstanceWithOuter(REFCLSID clsid, IUnknown* outer, IUnknown** out) override;

 private:
  StandInPlayer* player_ = nullptr;
  InterfacePtr<IUnknown> hold_;
};

}  // namespace players
