#include "ApplicationServices.h"

HRESULT ApplicationServices::Open() {
  return window_.Create({
      {DispatchQueue::kRunMessage, [this] { queue_.RunNext(); }},
      {MessageLoop::kQuitMessage, [this] { loop_.OnQuitMessage(); }},
  });
}

void ApplicationServices::Close() {
  window_.Destroy();
  queue_.Clear();
  DropAll();
  targets_.Clear();
}

HRESULT ApplicationServices::InnerQueryInterface(REFIID iid, void** out) {
  if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(static_cast<IComponentContainer*>(this), out);
  return MultiInterfaceObject::InnerQueryInterface(iid, out);
}

HRESULT ApplicationServices::OnAdded(IUnknown* child) {
  targets_.LockAll();
  return S_OK;
}

HRESULT ApplicationServices::OnRemoved(IUnknown* child) {
  targets_.UnlockAll();
  return S_OK;
}
