/*
 * Passes a button's clicks to the manager's client with the actor's role, and the manager's enable
 * and show calls to the button's component. Without a component face those calls succeed with no
 * effect, and IsEnabled answers FALSE.
 */
#include "kestrin/ButtonActor.h"

HRESULT ButtonActor::InnerQueryInterface(REFIID iid, void** out) {
  // The general control actor id is answered with the button face's own table.
  if (out && IsEqualIID(iid, IID_IKestrinControlActor)) return Answer(static_cast<IKestrinButtonActor*>(this), out);
  return ManagedActor::InnerQueryInterface(iid, out);
}

HRESULT ButtonActor::TakeControl(IUnknown* control, IKSOXmlElement*) {
  // The button's component face is optional: without it the actor only forwards clicks.
  void* face = nullptr;
  if (control && SUCCEEDED(control->QueryInterface(IID_IOstrelComponentEx, &face))) {
    control_ = InterfacePtr<IOstrelComponent>::Adopt(static_cast<IOstrelComponent*>(face));
  }
  return S_OK;
}

// Only the low byte counts: 0x100 disables here, but is passed on as non-zero by EnableWhole.
HRESULT ButtonActor::Enable(ULONG flag) {
  if (control_.IsSet()) control_->SetEnabled(static_cast<BYTE>(flag) != 0);
  return S_OK;
}

HRESULT ButtonActor::Show(ULONG flag) {
  if (control_.IsSet()) control_->SetVisible(static_cast<BYTE>(flag) != 0);
  return S_OK;
}

HRESULT ButtonActor::EnableWhole(ULONG flag) {
  if (control_.IsSet()) control_->SetEnabled(static_cast<BOOL>(flag));
  return S_OK;
}

BOOL ButtonActor::IsEnabled() {
  return control_.IsSet() ? control_->IsEnabled() : FALSE;
}

HRESULT ButtonActor::Activated(IUnknown* sender) {
  IKestrinButtonActorClient* client = ManagerClient<IKestrinButtonActorClient>();
  return client ? client->ButtonClicked(sender, Role()) : S_OK;
}
