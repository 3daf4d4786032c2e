/*
 * Creates display sites on behalf of one player. SetPlayer has to come first, since creation fails
 * without a player. Each new site is reported to the player through SiteMade before the caller
 * receives it, so the player can recognise it in AddSite.
 */
#include "players/SiteEngine.h"

#include "players/StandInPlayer.h"

namespace players {

void SiteEngine::SetPlayer(StandInPlayer* player, IUnknown* identity) {
  player_ = player;
  hold_ = InterfacePtr<IUnknown>(identity);
}

HRESULT SiteEngine::CreateInstance(REFCLSID clsid, IUnknown** out) {
  return CreateInstanceWithOuter(clsid, nullptr, out);
}

HRESULT SiteEngine::CreateInstanceWithOuter(REFCLSID clsid, IUnknown* outer, IUnknown** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  if (!IsEqualCLSID(clsid, CLSID_SiteWindow) || !player_) return E_FAIL;
  auto site = InterfacePtr<DisplaySite>::Adopt(CreateOwnedObject<DisplaySite>());
  if (!site.IsSet()) return E_OUTOFMEMORY;
  player_->SiteMade(site.Get());
  return site->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(out));
}

}  // namespace players
