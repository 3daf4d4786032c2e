/*
 * Passes spins to the manager's client and enable or show requests to the held spinner, answering
 * S_OK when the receiver is absent.
 */
#include "mainwindow/SpinnerActor.h"

HRESULT SpinnerActor::SpunUp(IUnknown*) {
  auto* client = ManagerClient<IKestrinSpinnerActorClient>();
  return client ? client->SpinUp(spinner_.Get(), Role()) : S_OK;
}

HRESULT SpinnerActor::SpunDown(IUnknown*) {
  auto* client = ManagerClient<IKestrinSpinnerActorClient>();
  return client ? client->SpinDown(spinner_.Get(), Role()) : S_OK;
}

// Only the low byte of flag counts: 1 enables, 0 disables.
HRESULT SpinnerActor::Enable(ULONG flag) {
  return spinner_.IsSet() ? spinner_->SetEnabled(static_cast<BYTE>(flag) != 0) : S_OK;
}

HRESULT SpinnerActor::Show(ULONG flag) {
  return spinner_.IsSet() ? spinner_->SetVisible(static_cast<BYTE>(flag) != 0) : S_OK;
}
