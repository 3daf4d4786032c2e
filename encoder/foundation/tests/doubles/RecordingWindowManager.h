#pragma once
// A window manager that records what its actors tell it, as the managers of
// the encoder's windows are called: registration keeps the actor under its
// role (owning), unregistration finds it by role alone, and every client call
// is logged as "<call> <arguments> <role>".
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/EqLockableLayout.h"
#include "kestrin/MenuActorFaces.h"
#include "kestrin/WindowActorFaces.h"
#include "interfaces/Events.h"
#include "kestrin/WindowManager.h"

class RecordingWindowManager final
    : public MultiInterfaceObject<IKestrinWindowManager, IKestrinButtonActorClient, IKestrinCloseWindowActorClient,
                                  IKestrinBasicWindowActorClient, IWindowListener, IKestrinListboxActorClient,
                                  IKestrinEditTextActorClient, IKestrinScrollbarActorClient,
                                  IKestrinDoubleScrollerActorClient, IKestrinCheckBoxActorClient,
                                  IKestrinMenuActorClient> {
 public:
  using Log = std::vector<std::string>;
  explicit RecordingWindowManager(std::shared_ptr<Log> log = std::make_shared<Log>()) : log_(std::move(log)) {}

  const Log& Calls() const { return *log_; }
  // The actor kept under a role, or null.
  IUnknown* ActorOf(const std::string& role) const {
    const auto kept = actors_.find(role);
    return kept == actors_.end() ? nullptr : kept->second.Get();
  }

  // The lock client of a lockable layout has no operations: the manager
  // itself answers it. The slider client is the head of the scroll bar's.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    if (out && IsEqualIID(iid, IID_IKestrinSliderActorClient)) {
      return Answer(static_cast<IKestrinScrollbarActorClient*>(this), out);
    }
    if (out && IsEqualIID(iid, IID_IKestrinLockableLayoutClient)) {
      Record("LockClientQueried");
      return Answer(static_cast<AggregatableObject*>(this), out);
    }
    return MultiInterfaceObject::InnerQueryInterface(iid, out);
  }

  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override {
    if (!actor) return E_FAIL;
    Record("RegisterActor " + std::string(role));
    actors_[role] = InterfacePtr<IUnknown>(actor);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override {
    Record(std::string("UnregisterActor ") + (actor ? "actor " : "null ") + role);
    actors_.erase(role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return S_OK; }
  ULONG STDMETHODCALLTYPE GetWindowValue() override { return windowValue; }

  HRESULT STDMETHODCALLTYPE ButtonClicked(IUnknown* source, const char* role) override {
    Record(std::string("ButtonClicked ") + (source ? "source " : "null ") + role);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE WindowClosed() override {
    Record("WindowClosed");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CloseQuery() override {
    Record("CloseQuery");
    return closeQueryResult;
  }
  HRESULT STDMETHODCALLTYPE WindowActivated(long value) override {
    Record("WindowActivated " + std::to_string(value));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE WindowStateChanged(long state) override {
    Record("WindowStateChanged " + std::to_string(state));
    return S_OK;
  }

  // The manager's own window listener, as a WindowActor relays to it.
  HRESULT STDMETHODCALLTYPE WindowActivated(IUnknown* window, long active) override {
    Record("Listener.WindowActivated " + std::to_string(active));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE WindowShowStateChanged(IUnknown* window, long state) override {
    Record("Listener.WindowShowStateChanged " + std::to_string(state));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE WindowCloseQuery(IUnknown* window, long* proceed) override {
    Record("Listener.WindowCloseQuery");
    if (proceed) *proceed = closeVote;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE SelectionChanged(const char* role, long index) override {
    Record("SelectionChanged " + std::to_string(index) + " " + role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EditStarted(IUnknown*) override {
    Record("EditStarted");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EditEnded(IUnknown*) override {
    Record("EditEnded");
    return editEndedResult;
  }
  HRESULT STDMETHODCALLTYPE TextChanged(ITextObject* text, const char* role) override {
    Record("TextChanged " + TextOf(text) + " " + role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE TextCommitted(ITextObject* text, const char* role) override {
    Record("TextCommitted " + TextOf(text) + " " + role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE TrackingStarted(const char* role) override {
    Record(std::string("TrackingStarted ") + role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ValueChanged(double value, const char* role) override {
    Record("ValueChanged " + std::to_string(value) + " " + role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE TrackingEnded(const char* role) override {
    Record(std::string("TrackingEnded ") + role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE LineDown(const char* role) override {
    Record(std::string("LineDown ") + role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE LineUp(const char* role) override {
    Record(std::string("LineUp ") + role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PageDown(const char* role) override {
    Record(std::string("PageDown ") + role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PageUp(const char* role) override {
    Record(std::string("PageUp ") + role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ScrollerChanged(const char* role) override {
    Record(std::string("ScrollerChanged ") + role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE StateChanged(long state, const char* role) override {
    Record("StateChanged " + std::to_string(state) + " " + role);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE MenuOpening() override {
    Record("MenuOpening");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE MenuItemChosen(const char* role) override {
    Record(std::string("MenuItemChosen ") + role);
    if (onChosen) onChosen(role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE MenuItemToggled(const char* role, long state) override {
    Record(std::string("MenuItemToggled ") + role + " " + std::to_string(state));
    return S_OK;
  }

  // What a manager does in answer to a chosen item (it may remove the item).
  std::function<void(const std::string& role)> onChosen;
  ULONG windowValue = 1;
  HRESULT editEndedResult = S_OK;
  HRESULT closeQueryResult = S_OK;
  long closeVote = 1;

 private:
  static std::string TextOf(ITextObject* text) {
    std::string narrow;
    for (long i = 0; text && i < text->GetLength(); ++i) narrow += static_cast<char>(text->GetAt(i));
    return narrow;
  }
  void Record(std::string call) { log_->push_back(std::move(call)); }

  std::shared_ptr<Log> log_;
  std::map<std::string, InterfacePtr<IUnknown>> actors_;
};
