/*
 * Holds one notifier together with the weak listener through which it reaches its target. Connect
 * must succeed before Start and Stop have an effect; Disconnect takes the pair apart again.
 */
#include "controls/values/NotifierHookup.h"

#include "controls/values/NotifierComponent.h"
#include "controls/common/WeakListener.h"
#include "core/components/SiteLookups.h"

HRESULT NotifierHookup::Connect(IUnknown* site, INotifierListener* target) {
  Disconnect();
  if (!target) return E_INVALIDARG;
  InterfacePtr<INotifier> notifier;
  HRESULT hr = CreateSiteObject(site, CLSID_NotifierComponent, notifier.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IUnknown> listener = WeakListener::For(target);
  if (!listener.IsSet()) return E_OUTOFMEMORY;
  InterfacePtr<IEventSource> source;
  if (FAILED(hr = source.QueryFrom(notifier.Get())) || FAILED(hr = source->AddListener(listener.Get()))) return hr;
  // Stored only after the registration has succeeded. As Connect drops the old pair first, a
  // failed call leaves both members empty and Start does nothing.
  notifier_ = notifier;
  listener_ = listener;
  return S_OK;
}

void NotifierHookup::Disconnect() {
  WeakListener::Detach(listener_.Get());
  if (notifier_.IsSet()) {
    notifier_->Stop();
    InterfacePtr<IEventSource> source;
    if (SUCCEEDED(source.QueryFrom(notifier_.Get()))) source->RemoveListener(listener_.Get());
  }
  notifier_.Release();
  listener_.Release();
}

void NotifierHookup::Start() {
  if (notifier_.IsSet()) notifier_->Start();
}

void NotifierHookup::Stop() {
  if (notifier_.IsSet()) notifier_->Stop();
}
