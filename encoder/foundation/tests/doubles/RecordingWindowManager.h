/*
 * Acts as the window manager that actors register with and report to. Actors reach its client
 * faces through InnerQueryInterface, and their calls become entries in a single log, so a test can
 * check both what was reported and in which order. The public fields let a test choose the answers
 * to the calls that have a say, such as closing the window or ending an edit, and onChosen lets it
 * react to a menu choice. Actors stay alive under their role until they are unregistered, replaced
 * or the manager goes away.
 */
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
#include "core/text/TextFunctions.h"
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
  // Passing the log of another double merges both sets of entries into one order; without one, the
  // manager makes its own. The pointer must not be null, as Record and Calls dereference it.
  explicit RecordingWindowManager(std::shared_ptr<Log> log = std::make_shared<Log>()) : log_(std::move(log)) {}

  const Log& Calls() const { return *log_; }
  // The actor kept under a role, or null.
  IUnknown* ActorOf(const std::string& role) const {
    // The lookup uses find, not the index operator, so asking for an unknown role does not add an
    // empty entry. The returned pointer carries no added reference and must not be used after the
    // role is unregistered unless the caller holds one.
    const auto kept = actors_.find(role);
    return kept == actors_.end() ? nullptr : kept->second.Get();
  }

  // The lock client of a lockable layout has no operations: the manager
  // itself answers it. The slider client is the head of the scroll bar's.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    // The object has a separate base for each face, so the cast has to pick the scroll bar client;
    // a pointer to another base would lead to the wrong methods.
    if (out && IsEqualIID(iid, IID_IKestrinSliderActorClient)) {
      return Answer(static_cast<IKestrinScrollbarActorClient*>(this), out);
    }
    if (out && IsEqualIID(iid, IID_IKestrinLockableLayoutClient)) {
      // Logged because the query is the only trace this client leaves: with no operations, nothing
      // else would show that a layout asked for it.
      Record("LockClientQueried");
      return Answer(static_cast<AggregatableObject*>(this), out);
    }
    return MultiInterfaceObject::InnerQueryInterface(iid, out);
  }

  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override {
    // A null actor is refused before logging, so a failed registration leaves no entry.
    if (!actor) return E_FAIL;
    Record("RegisterActor " + std::string(role));
    // A second actor under the same role replaces the first, whose reference is released here.
    actors_[role] = InterfacePtr<IUnknown>(actor);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override {
    // The log tells whether an actor was passed, though the removal ignores it. The entry is
    // written before the erase, which may release the last reference to the actor, so anything
    // logged during its destruction comes after. An unknown role is logged too and still succeeds.
    Record(std::string("UnregisterActor ") + (actor ? "actor " : "null ") + role);
    actors_.erase(role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return S_OK; }
  ULONG STDMETHODCALLTYPE GetWindowValue() override { return windowValue; }

  HRESULT STDMETHODCALLTYPE ButtonClicked(IUnknown* source, const char* role) override {
    return Record(std::string("ButtonClicked ") + (source ? "source " : "null ") + role);
  }

  HRESULT STDMETHODCALLTYPE WindowClosed() override { return Record("WindowClosed"); }
  HRESULT STDMETHODCALLTYPE CloseQuery() override {
    Record("CloseQuery");
    // The result is the test's choice, so a refusal to close can be played by setting
    // closeQueryResult to another code; the call is logged either way.
    return closeQueryResult;
  }
  HRESULT STDMETHODCALLTYPE WindowActivated(long value) override {
    return Record("WindowActivated " + std::to_string(value));
  }
  HRESULT STDMETHODCALLTYPE WindowStateChanged(long state) override {
    return Record("WindowStateChanged " + std::to_string(state));
  }

  // The manager's own window listener, as a WindowActor relays to it.
  HRESULT STDMETHODCALLTYPE WindowActivated(IUnknown* window, long active) override {
    // The "Listener." prefix keeps this overload's entries apart from those of the one-argument
    // WindowActivated, so a test can tell by which route the activation arrived.
    return Record("Listener.WindowActivated " + std::to_string(active));
  }
  HRESULT STDMETHODCALLTYPE WindowShowStateChanged(IUnknown* window, long state) override {
    return Record("Listener.WindowShowStateChanged " + std::to_string(state));
  }
  HRESULT STDMETHODCALLTYPE WindowCloseQuery(IUnknown* window, long* proceed) override {
    Record("Listener.WindowCloseQuery");
    // The vote goes out through the pointer while the call itself succeeds; setting closeVote to 0
    // makes the manager object to closing.
    if (proceed) *proceed = closeVote;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE SelectionChanged(const char* role, long index) override {
    return Record("SelectionChanged " + std::to_string(index) + " " + role);
  }
  HRESULT STDMETHODCALLTYPE EditStarted(IUnknown*) override { return Record("EditStarted"); }
  HRESULT STDMETHODCALLTYPE EditEnded(IUnknown*) override {
    Record("EditEnded");
    return editEndedResult;
  }
  HRESULT STDMETHODCALLTYPE TextChanged(ITextObject* text, const char* role) override {
    return Record("TextChanged " + NarrowText(text) + " " + role);
  }
  HRESULT STDMETHODCALLTYPE TextCommitted(ITextObject* text, const char* role) override {
    return Record("TextCommitted " + NarrowText(text) + " " + role);
  }
  HRESULT STDMETHODCALLTYPE TrackingStarted(const char* role) override {
    return Record(std::string("TrackingStarted ") + role);
  }
  HRESULT STDMETHODCALLTYPE ValueChanged(double value, const char* role) override {
    // The value is printed with six decimals, so 0.5 for a role "volume" gives "ValueChanged
    // 0.500000 volume".
    return Record("ValueChanged " + std::to_string(value) + " " + role);
  }
  HRESULT STDMETHODCALLTYPE TrackingEnded(const char* role) override {
    return Record(std::string("TrackingEnded ") + role);
  }
  HRESULT STDMETHODCALLTYPE LineDown(const char* role) override { return Record(std::string("LineDown ") + role); }
  HRESULT STDMETHODCALLTYPE LineUp(const char* role) override { return Record(std::string("LineUp ") + role); }
  HRESULT STDMETHODCALLTYPE PageDown(const char* role) override { return Record(std::string("PageDown ") + role); }
  HRESULT STDMETHODCALLTYPE PageUp(const char* role) override { return Record(std::string("PageUp ") + role); }
  HRESULT STDMETHODCALLTYPE ScrollerChanged(const char* role) override {
    return Record(std::string("ScrollerChanged ") + role);
  }
  HRESULT STDMETHODCALLTYPE StateChanged(long state, const char* role) override {
    return Record("StateChanged " + std::to_string(state) + " " + role);
  }

  HRESULT STDMETHODCALLTYPE MenuOpening() override { return Record("MenuOpening"); }
  HRESULT STDMETHODCALLTYPE MenuItemChosen(const char* role) override {
    Record(std::string("MenuItemChosen ") + role);
    // Runs after the entry is logged, so whatever the callback causes is logged behind the choice.
    // The call turns the role into a string of its own, which stays valid even if the callback
    // removes the item that supplied the characters.
    if (onChosen) onChosen(role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE MenuItemToggled(const char* role, long state) override {
    // Here the role comes before the state, the reverse of StateChanged, and expected entries must
    // follow that order.
    return Record(std::string("MenuItemToggled ") + role + " " + std::to_string(state));
  }

  // What a manager does in answer to a chosen item (it may remove the item).
  std::function<void(const std::string& role)> onChosen;
  ULONG windowValue = 1;
  HRESULT editEndedResult = S_OK;
  HRESULT closeQueryResult = S_OK;
  long closeVote = 1;

 private:
  // Logs the call; most calls then simply succeed.
  HRESULT Record(std::string call) {
    log_->push_back(std::move(call));
    return S_OK;
  }

  std::shared_ptr<Log> log_;
  // Declared after log_, so the kept actors are released first on destruction, while the log
  // pointer is still valid.
  std::map<std::string, InterfacePtr<IUnknown>> actors_;
};
