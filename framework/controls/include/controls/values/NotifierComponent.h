#pragma once
// The notifier: a timer of the host whose ticks reach the notifier's
// listeners as INotifierListener events, with the notifier as sender. Code
// creates it by class id (no element) and runs it between Start and Stop;
// controls use it for the repeated steps of a held button.
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "core/collections/ListenerList.h"
#include "interfaces/Events.h"
#include "interfaces/Notifiers.h"
#include "interfaces/Component.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/TimerService.h"

OSTREL_GUID(CLSID_NotifierComponent, 0x957CBDC0, 0x745B, 0x11D4, 0x95, 0x19, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);

class NotifierComponent : public MultiInterfaceObject<ISiteInit, INotifier, ITimerSink, IEventSource> {
 public:
  NotifierComponent() = default;

  // The period the notifier gives its timer.
  static constexpr ULONG kPeriodMs = 100;

  // Takes the site's timer, stopped, with the notifier's period. E_FAIL
  // without an object factory or a timer.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  // Registers with the timer once and starts it; nothing while running.
  HRESULT STDMETHODCALLTYPE Start() override;
  // Stops the timer and unregisters; nothing unless running.
  HRESULT STDMETHODCALLTYPE Stop() override;

  // ITimerSink: Stopped and RunEnded pass on as events 1 and 2, Started is
  // not passed on, Tick is event 3.
  HRESULT STDMETHODCALLTYPE Stopped(IUnknown* timer) override;
  HRESULT STDMETHODCALLTYPE RunEnded(IUnknown* timer) override;
  HRESULT STDMETHODCALLTYPE Started(IUnknown* timer) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Tick(IUnknown* timer) override;

  // E_FAIL for null.
  HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) override;
  HRESULT STDMETHODCALLTYPE RemoveListener(IUnknown* listener) override;

  bool IsRunning() const { return running_; }

 protected:
  ~NotifierComponent() override { Stop(); }

 private:
  IUnknown* Sink() { return static_cast<ITimerSink*>(this); }

  ListenerList listeners_;
  InterfacePtr<IKSOObjectFactory> site_;
  InterfacePtr<ITimerService> timer_;
  bool running_ = false;
};
