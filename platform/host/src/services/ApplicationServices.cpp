/*
 * Brings the host's application-level services up and down and answers for their interfaces. Open
 * makes the inner objects and hooks the window lock policy to the observers before it creates the
 * message window, whose handlers drive the queue and the loop. Close cuts the hooks first, then
 * takes down the rest. Interface requests try the object's own faces before the inner objects.
 */
#include "services/ApplicationServices.h"

#include "windowing/WindowingServices.h"
#include "windows/DroppedFiles.h"
#include "windows/ModalRunService.h"
#include "windows/WindowService.h"

HRESULT ApplicationServices::Open() {
  if (!windowing_.IsSet()) {
    const HRESULT hr = CreateAggregatable<WindowingServices>(static_cast<IHostServices*>(this), windowing_.Receive());
    if (FAILED(hr)) return hr;
  }
  if (!modalRun_.IsSet()) {
    const HRESULT hr = CreateAggregatable<ModalRunService>(static_cast<IHostServices*>(this), modalRun_.Receive());
    if (FAILED(hr)) return hr;
  }
  SetDropTargets(&targets_);
  WindowService::SetTopLevelObserver([this](IUnknown* component, HWND window) { locks_.WindowMade(component, window); });
  ModalRunService::SetRunObserver([this](IUnknown* window, HWND native) { locks_.RunsModally(window, native); });
  return window_.Create({
      {DispatchQueue::kRunMessage, [this] { queue_.RunNext(); }},
      {MessageLoop::kQuitMessage, [this] { loop_.OnQuitMessage(); }},
  });
}

void ApplicationServices::Close() {
  SetDropTargets(nullptr);
  // The observers capture this object, so they must not outlive it.
  WindowService::SetTopLevelObserver(nullptr);
  ModalRunService::SetRunObserver(nullptr);
  window_.Destroy();
  // With the window gone Post fails, so no callback can join the queue after this.
  queue_.Clear();
  DropAll();
  locks_.Clear();
  targets_.Clear();
  WindowingServices::Reset();
  windowing_.Release();
  modalRun_.Release();
}

HRESULT ApplicationServices::InnerQueryInterface(REFIID iid, void** out) {
  if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(static_cast<IComponentContainer*>(this), out);
  const HRESULT hr = MultiInterfaceObject::InnerQueryInterface(iid, out);
  // Only E_NOINTERFACE passes the request on; windowing_ is asked last and its answer is final.
  if (hr != E_NOINTERFACE) return hr;
  if (modalRun_.IsSet() && IsEqualIID(iid, IID_IModalRunService)) return modalRun_->QueryInterface(iid, out);
  return windowing_.IsSet() ? windowing_->QueryInterface(iid, out) : hr;
}

HRESULT ApplicationServices::OnAdded(IUnknown* child) {
  locks_.Added(child);
  return S_OK;
}

HRESULT ApplicationServices::OnRemoved(IUnknown* child) {
  locks_.Removed(child);
  return S_OK;
}
