/*
 * Keeps COM objects by name. Find hands out a registered object or, for three built-in names,
 * makes a player on the first request and keeps it, so later requests get the same one. Register
 * replaces what a name held, and Shutdown drops every entry.
 */
#include "players/PlayerRegistry.h"

#include "players/StandInPlayer.h"

HRESULT PlayerRegistry::Find(const char* name, IUnknown** player) {
  if (!name || !player) return E_INVALIDARG;
  *player = nullptr;
  auto found = players_.find(name);
  if (found == players_.end()) {
    const std::string key = name;
    if (key != "pre" && key != "post" && key != "crop") return E_FAIL;
    auto made = InterfacePtr<players::StandInPlayer>::Adopt(CreateOwnedObject<players::StandInPlayer>());
    if (!made.IsSet()) return E_OUTOFMEMORY;
    // Without this the player refuses to answer for the crop overlay interface.
    made->SetCropping(key == "crop");
    InterfacePtr<IUnknown> identity;
    made->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(identity.Receive()));
    found = players_.emplace(key, identity).first;
  }
  return found->second.CopyTo(player);
}

HRESULT PlayerRegistry::ConfigurePlayer(IUnknown* player, IKSOXmlElement*) {
  return player ? S_OK : E_INVALIDARG;
}

HRESULT PlayerRegistry::Register(const char* name, IUnknown* object) {
  if (!name || !object) return E_INVALIDARG;
  players_[name] = InterfacePtr<IUnknown>(object);
  return S_OK;
}

void PlayerRegistry::Shutdown() { players_.clear(); }
