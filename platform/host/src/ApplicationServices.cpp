/*
 * Combines the root container and the host's services in one object: a message window drives the
 * run queue and the quit message, and an aggregated windowing object answers interfaces this class
 * lacks. Children added and removed lock and unlock the drop targets, which Close clears itself
 * because DropAll skips those hooks.
 */
#include "ApplicationServices.h"

#include "WindowingServices.h"
#include "windows/DroppedFiles.h"

HRESULT ApplicationServices::Open() {
  if (!windowing_.IsSet()) {
    const HRESULT hr = CreateAggregatable<WindowingServices>(static_cast<IHostServices*>(this), windowing_.Receive());
    if (FAILED(hr)) return hr;
  }
  SetDropTargets(&targets_);
  return window_.Create({
      {DispatchQueue::kRunMessage, [this] { queue_.RunNext(); }},
      {MessageLoop::kQuitMessage, [this] { loop_.OnQuitMessage(); }},
  });
}

void ApplicationServices::Close() {
  SetDropTargets(nullptr);
  window_.Destroy();
  queue_.Clear();
  DropAll();
  targets_.Clear();
  WindowingServices::Reset();
  windowing_.Release();
}

HRESULT ApplicationServices::InnerQueryInterface(REFIID iid, void** out) {
  if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(static_cast<IComponentContainer*>(this), out);
  const HRESULT hr = MultiInterfaceObject::InnerQueryInterface(iid, out);
  // Only E_NOINTERFACE goes on to the windowing object; any other result is final.
  if (hr != E_NOINTERFACE || !windowing_.IsSet()) return hr;
  return windowing_->QueryInterface(iid, out);
}

HRESULT ApplicationServices::OnAdded(IUnknown* child) {
  targets_.LockAll();
  return S_OK;
}

HRESULT ApplicationServices::OnRemoved(IUnknown* child) {
  targets_.UnlockAll();
  return S_OK;
}
