#pragma once
// The engine: makes players, windowed sites, file-system objects, requests
// and property lists, and runs its scheduler on the thread that made it.
// It knows its live players and sites without holding them, so that closing
// it stops them all and takes its picture out of every window.
#include <windows.h>

#include <memory>
#include <vector>

#include "Scheduler.h"
#include "core/com/AggregatableObject.h"
#include "playback/PlaybackFaces.h"

namespace playback {

class Player;
class WindowedSite;

class ClientEngine final : public AddFaces<AggregatableObject, IKSOClientEngine, IKSOObjectFactory> {
 public:
  ClientEngine();

  // A new engine with one reference for the caller; null when its hidden
  // window cannot be made.
  static ClientEngine* Create();
  // Stops every player, lets go of every site's window and empties the
  // scheduler. Later calls do nothing.
  void Close();

  Scheduler& GetScheduler() { return scheduler_; }
  void AddPlayer(Player* player) { players_.push_back(player); }
  void ForgetPlayer(Player* player);
  void AddSite(WindowedSite* site) { sites_.push_back(site); }
  void ForgetSite(WindowedSite* site);

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  HRESULT STDMETHODCALLTYPE CreatePlayer(IKSOPlayer** player) override;
  ULONG STDMETHODCALLTYPE GetPlayerCount() override { return static_cast<ULONG>(players_.size()); }

  HRESULT STDMETHODCALLTYPE CreateInstance(REFCLSID clsid, IUnknown** out) override;
  // The engine's objects are not aggregated.
  HRESULT STDMETHODCALLTYPE CreateInstanceWithOuter(REFCLSID clsid, IUnknown* outer, IUnknown** out) override;

 private:
  ~ClientEngine() override;
  void STDMETHODCALLTYPE Shutdown() override { Close(); }

  Scheduler scheduler_;
  std::vector<Player*> players_;
  std::vector<WindowedSite*> sites_;
  bool closed_ = false;
};

}  // namespace playback
