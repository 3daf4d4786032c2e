/*
 * Passes timer ticks on to a list of listeners. SetSite must succeed before Start has any effect,
 * since it creates the timer; Start then registers the sink with the timer and sets it going, and
 * Stop undoes both. running_ tells whether the sink is registered, which turns a repeated Start or
 * Stop into a no-op.
 */
#include "controls/values/NotifierComponent.h"

#include "core/components/EventFunctors.h"
#include "core/components/SiteLookups.h"

HRESULT NotifierComponent::SetSite(IUnknown* context) {
  InterfacePtr<IKSOObjectFactory> site;
  if (!context || FAILED(site.QueryFrom(context))) return E_FAIL;
  site_ = site;
  InterfacePtr<ITimerService> timer;
  if (FAILED(CreateSiteObject(context, CLSID_TimerService, timer.Receive())) || !timer.IsSet()) return E_FAIL;
  // Runs while timer_ still holds the previous timer, so that the sink is taken off that one
  // before it is replaced.
  Stop();
  timer_ = timer;
  timer_->Stop();
  timer_->SetPeriod(kPeriodMs);
  return S_OK;
}

HRESULT NotifierComponent::Start() {
  if (running_ || !timer_.IsSet()) return S_OK;
  InterfacePtr<IEventSource> sinks;
  HRESULT hr = sinks.QueryFrom(timer_.Get());
  if (FAILED(hr)) return hr;
  if (FAILED(hr = sinks->AddListener(Sink()))) return hr;
  running_ = true;
  return timer_->Start();
}

HRESULT NotifierComponent::Stop() {
  if (!running_) return S_OK;
  // Cleared before the timer is touched, so that a nested Stop returns at once.
  running_ = false;
  timer_->Stop();
  InterfacePtr<IEventSource> sinks;
  if (SUCCEEDED(sinks.QueryFrom(timer_.Get()))) sinks->RemoveListener(Sink());
  return S_OK;
}

HRESULT NotifierComponent::Stopped(IUnknown*) {
  NotifierEventFunctor1 event(static_cast<INotifier*>(this));
  listeners_.NotifyListeners(event);
  return S_OK;
}

HRESULT NotifierComponent::RunEnded(IUnknown*) {
  NotifierEventFunctor2 event(static_cast<INotifier*>(this));
  listeners_.NotifyListeners(event);
  return S_OK;
}

HRESULT NotifierComponent::Tick(IUnknown*) {
  // A listener may drop its last reference to the notifier while told.
  const InterfacePtr<INotifier> keepAlive(static_cast<INotifier*>(this));
  NotifierEventFunctor3 event(static_cast<INotifier*>(this));
  listeners_.NotifyListeners(event);
  return S_OK;
}

HRESULT NotifierComponent::AddListener(IUnknown* listener) {
  return listener ? listeners_.AddListener(listener) : E_FAIL;
}

HRESULT NotifierComponent::RemoveListener(IUnknown* listener) {
  return listener ? listeners_.RemoveListener(listener) : E_FAIL;
}
