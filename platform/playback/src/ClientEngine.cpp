/*
 * Makes the engine and the objects it hands to clients, and takes them down in a fixed order when
 * it closes. Players and windowed sites are noted as raw pointers without a reference;
 * ForgetPlayer and ForgetSite take them out again. Once closed, the engine creates nothing more
 * and answers KSO_E_NOT_INITIALIZED.
 */
#include "ClientEngine.h"

#include <algorithm>

#include "FileObjects.h"
#include "Player.h"
#include "core/com/InterfacePtr.h"
#include "WindowedSite.h"
#include "media/PropertyListObject.h"

namespace playback {

namespace {

// Removes every entry equal to the item and does nothing when there is none, so forgetting a
// player after Close has emptied the list does no harm.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Hands out a new object's IUnknown, taking over its one reference.
HRESULT HandOut(AggregatableObject* object, IUnknown** out) {
  if (object == nullptr) return E_OUTOFMEMORY;
  *out = object;
  return S_OK;
}

}  // namespace

ClientEngine::ClientEngine() : scheduler_(static_cast<AggregatableObject*>(this)) {}

ClientEngine::~ClientEngine() { Close(); }

ClientEngine* ClientEngine::Create() {
  ClientEngine* engine = CreateOwnedObject<ClientEngine>();
  // Releasing the only reference destroys the half-made engine, so the caller sees null for this
  // failure as for a failed allocation.
  if (engine != nullptr && !engine->scheduler_.IsReady()) {
    engine->Release();
    return nullptr;
  }
  return engine;
}

void ClientEngine::Close() {
  if (closed_) return;
  // Set before anyone is told, so that a call back into Close returns at once and CreatePlayer
  // adds nobody during the loops.
  closed_ = true;
  // Each is told over a copy, and held meanwhile: a player whose last
  // reference was its scheduled tick goes when the tick is removed.
  const std::vector<Player*> players = players_;
  for (Player* player : players) {
    InterfacePtr<IKSOPlayer> held(player);
    player->EngineClosed();
  }
  players_.clear();
  const std::vector<WindowedSite*> sites = sites_;
  for (WindowedSite* site : sites) {
    InterfacePtr<IKSOSite> held(site);
    site->EngineClosed();
  }
  sites_.clear();
  // Comes last because a closing player still removes its pending steps from the scheduler.
  scheduler_.Close();
}

void ClientEngine::ForgetPlayer(Player* player) { Erase(players_, player); }

void ClientEngine::ForgetSite(WindowedSite* site) { Erase(sites_, site); }

HRESULT STDMETHODCALLTYPE ClientEngine::InnerQueryInterface(REFIID iid, void** out) {
  if (out != nullptr && IsEqualIID(iid, IID_IKSOScheduler)) return Answer(static_cast<IKSOScheduler*>(&scheduler_), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

HRESULT STDMETHODCALLTYPE ClientEngine::CreatePlayer(IKSOPlayer** player) {
  if (player == nullptr) return E_POINTER;
  *player = nullptr;
  if (closed_) return playback::KSO_E_NOT_INITIALIZED;
  // The player's one reference passes to the caller; the engine's list adds none.
  Player* created = Player::Create(this);
  if (created == nullptr) return E_OUTOFMEMORY;
  *player = created;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ClientEngine::CreateInstance(REFCLSID clsid, IUnknown** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (closed_) return playback::KSO_E_NOT_INITIALIZED;
  if (IsEqualCLSID(clsid, CLSID_KSOSiteWindowed)) return HandOut(WindowedSite::Create(this), out);
  if (IsEqualCLSID(clsid, CLSID_KSOFileSystemObject)) return HandOut(CreateOwnedObject<FileSystemObject>(), out);
  if (IsEqualCLSID(clsid, CLSID_KSORequest)) return HandOut(CreateOwnedObject<Request>(), out);
  // A property list is asked for by its interface id, not a class id; both are plain GUIDs, so the
  // same comparison serves.
  if (IsEqualCLSID(clsid, IID_IKSOPropertyList)) {
    return editor::CreatePropertyList(reinterpret_cast<IKSOPropertyList**>(out));
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT STDMETHODCALLTYPE ClientEngine::CreateInstanceWithOuter(REFCLSID clsid, IUnknown* outer, IUnknown** out) {
  if (outer != nullptr) {
    if (out != nullptr) *out = nullptr;
    return CLASS_E_NOAGGREGATION;
  }
  return CreateInstance(clsid, out);
}

}  // namespace playback
