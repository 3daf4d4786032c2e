/*
 * Passes focus, key and activation events on to registered listeners. Each event method puts its
 * value in a RelayFunctor, bound at compile time to one IRelayListener method, and hands it to
 * listeners_ to be applied to the listeners. Null listeners are refused both on adding and on
 * removing.
 */
#include "controls/common/NotificationRelay.h"

#include "core/components/EventFunctor.h"
#include "core/com/InterfacePtr.h"

namespace {

// Tells one listener the relayed value through `Method`; no sender.
template <HRESULT (STDMETHODCALLTYPE IRelayListener::*Method)(long)>
class RelayFunctor final : public EventFunctor {
 public:
  explicit RelayFunctor(long value) : value_(value) {}
  void Apply(IUnknown* listener) override {
    InterfacePtr<IRelayListener> face;
    // A listener that doesn't offer IRelayListener is passed over quietly, since AddListener
    // accepts objects without asking for that interface.
    if (listener && SUCCEEDED(face.QueryFrom(listener)) && face.IsSet()) (face.Get()->*Method)(value_);
  }

 private:
  long value_;
};

}  // namespace

HRESULT NotificationRelay::FocusChanged(long componentId) {
  RelayFunctor<&IRelayListener::RelayedFocusChange> event(componentId);
  listeners_.NotifyListeners(event);
  return S_OK;
}

HRESULT NotificationRelay::Key(ULONG code) {
  RelayFunctor<&IRelayListener::RelayedKey> event(static_cast<long>(code));
  listeners_.NotifyListeners(event);
  // Watching only: the key goes on to the window.
  return E_FAIL;
}

HRESULT NotificationRelay::Activated(long flag) {
  RelayFunctor<&IRelayListener::RelayedActivation> event(flag);
  listeners_.NotifyListeners(event);
  return S_OK;
}

HRESULT NotificationRelay::AddListener(IUnknown* listener) {
  return listener ? listeners_.AddListener(listener) : E_INVALIDARG;
}

HRESULT NotificationRelay::RemoveListener(IUnknown* listener) {
  return listener ? listeners_.RemoveListener(listener) : E_INVALIDARG;
}
