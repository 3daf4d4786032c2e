#pragma once
// A player: opens an address into a presentation, plays it on the engine's
// scheduler (a tick about every 66 ms advances the position by the time that
// passed), shows each position on its sites and reports to its advise sinks.
// The file is read when opened and never held open.
#include <windows.h>

#include <optional>
#include <vector>

#include "FrameTarget.h"
#include "Presentation.h"
#include "core/com/AggregatableObject.h"
#include "core/com/FacePart.h"
#include "core/com/InterfacePtr.h"
#include "playback/PlaybackFaces.h"

namespace playback {

class ClientEngine;

class Player final : public AddFaces<AggregatableObject, IKSOPlayer, IKSOErrorSinkControl, IKSOSiteManager> {
 public:
  static constexpr ULONG kTickMilliseconds = 66;

  Player() = default;

  // A player of the engine, with one reference for the caller.
  static Player* Create(ClientEngine* engine);

  // The engine is closing: playback stops without notifications and the
  // client's objects are let go.
  void EngineClosed();

  HRESULT STDMETHODCALLTYPE GetClientEngine(IKSOClientEngine** engine) override;
  HRESULT STDMETHODCALLTYPE SetClientContext(IUnknown* context) override;
  HRESULT STDMETHODCALLTYPE AddAdviseSink(IKSOClientAdviseSink* sink) override;
  HRESULT STDMETHODCALLTYPE RemoveAdviseSink(IKSOClientAdviseSink* sink) override;
  HRESULT STDMETHODCALLTYPE OpenURL(const char* url) override;
  HRESULT STDMETHODCALLTYPE Begin() override;
  HRESULT STDMETHODCALLTYPE Stop() override;
  HRESULT STDMETHODCALLTYPE Pause() override;
  HRESULT STDMETHODCALLTYPE Seek(ULONG milliseconds) override;
  HRESULT STDMETHODCALLTYPE IsDone() override;
  ULONG STDMETHODCALLTYPE GetCurrentPlayTime() override;

  HRESULT STDMETHODCALLTYPE AddErrorSink(IKSOPlayerErrorSink* sink, UINT8 lowSeverity, UINT8 highSeverity) override;
  HRESULT STDMETHODCALLTYPE RemoveErrorSink(IKSOPlayerErrorSink* sink) override;

  HRESULT STDMETHODCALLTYPE AddSite(IKSOSite* site) override;
  HRESULT STDMETHODCALLTYPE RemoveSite(IKSOSite* site) override;

 private:
  // What the scheduler calls back: one of the player's own steps.
  class Step final : public FacePart<IKSOCallback> {
   public:
    Step(Player* player, void (Player::*action)()) : FacePart(player->Self()), player_(player), action_(action) {}
    HRESULT STDMETHODCALLTYPE Func() override;

   private:
    Player* player_;
    void (Player::*action_)();
  };

  struct ErrorSinkEntry {
    InterfacePtr<IKSOPlayerErrorSink> sink;
    UINT8 low;
    UINT8 high;
  };
  struct SiteEntry {
    InterfacePtr<IKSOSite> site;
    InterfacePtr<IQvenFrameTarget> target;
  };

  ~Player() override;
  void STDMETHODCALLTYPE Shutdown() override;
  IUnknown* Self() { return static_cast<AggregatableObject*>(this); }

  // Scheduled steps.
  void Opened();
  void Tick();

  // Adds the time since the last step while playing.
  void Advance();
  void Schedule(Step& step, KSOCallbackHandle& handle, ULONG milliseconds);
  void Unschedule(KSOCallbackHandle& handle);
  void RequestSite();
  void ShowFrame();
  // Drops the presentation, its steps and its picture; told to the sinks
  // when `notify`.
  void ClosePresentation(bool notify);
  void ReportError(UINT8 severity, HRESULT code, const char* text);
  // Calls `call` on every advise sink, over a copy: a sink may remove itself.
  template <class Call>
  void Notify(Call call);

  ClientEngine* engine_ = nullptr;  // not held: the engine tells its players when it closes
  InterfacePtr<IUnknown> context_;
  std::vector<InterfacePtr<IKSOClientAdviseSink>> adviseSinks_;
  std::vector<ErrorSinkEntry> errorSinks_;
  std::vector<SiteEntry> sites_;
  ULONG requestId_ = 0;
  bool siteRequested_ = false;

  std::optional<Presentation> presentation_;
  PlayState state_ = PlayState::kNone;
  ULONG position_ = 0;  // from the range's start
  ULONGLONG lastTick_ = 0;
  Step openedStep_{this, &Player::Opened};
  Step tickStep_{this, &Player::Tick};
  KSOCallbackHandle openedHandle_ = 0;
  KSOCallbackHandle tickHandle_ = 0;
};

}  // namespace playback
