#pragma once
// The relay: registered with a window's focus manager as a client, it passes
// each of the manager's three notifications on to its listeners as the
// matching IRelayListener method with the same value. It takes no key.
#include "core/com/AggregatableObject.h"
#include "core/collections/ListenerList.h"
#include "interfaces/Events.h"
#include "interfaces/FocusManager.h"
#include "interfaces/Notifiers.h"

OSTREL_GUID(CLSID_NotificationRelay, 0xC42E59CA, 0x8AF4, 0x4857, 0x8E, 0x50, 0xC1, 0x93, 0xBE, 0x95, 0xE9, 0x5F);

class NotificationRelay : public MultiInterfaceObject<IFocusManagerClient, IEventSink, IEventSource> {
 public:
  NotificationRelay() = default;

  HRESULT STDMETHODCALLTYPE FocusChanged(long componentId) override;
  HRESULT STDMETHODCALLTYPE Key(ULONG code) override;
  HRESULT STDMETHODCALLTYPE Activated(long flag) override;

  // E_INVALIDARG for null.
  HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) override;
  HRESULT STDMETHODCALLTYPE RemoveListener(IUnknown* listener) override;

 protected:
  ~NotificationRelay() override = default;

 private:
  ListenerList listeners_;
};
