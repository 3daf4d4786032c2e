/*
 * Joins a two-state control to its window manager in both directions. Calls from the manager go to
 * the control's toggle and component faces, and the control's state events go to the manager's
 * client with the actor's role. Both faces come and go together with the control; without one, the
 * setters fail and the state reads 0.
 */
#pragma once
// The check box and radio button actors: a state change reaches the manager
// as 0 or 1 with the role; the manager sets and reads the state through the
// actor. Both may serve several controls (attach counting).
#include "interfaces/Component.h"
#include "interfaces/ControlState.h"
#include "interfaces/Events.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/ManagedActor.h"

template <class ActorFace, const GUID& ClientIid>
class ToggleActor final : public ManagedActor<ActorFace, IToggleListener> {
 public:
  HRESULT STDMETHODCALLTYPE SetState(long state) override {
    return toggle_.IsSet() ? toggle_->SetState(state) : E_FAIL;
  }
  // The flag is passed whole, not cut to its low byte, so 0x100 still arrives as non-zero.
  HRESULT STDMETHODCALLTYPE SetEnabled(ULONG flag) override {
    if (!component_.IsSet()) return E_FAIL;
    component_->SetEnabled(static_cast<BOOL>(flag));
    return S_OK;
  }
  long STDMETHODCALLTYPE GetState() override { return toggle_.IsSet() ? toggle_->GetState() : 0; }

  HRESULT STDMETHODCALLTYPE StateChanged(IToggleState*, long state) override {
    // A state of 2 is reported as 1. Without a manager client the event still succeeds.
    auto* client = this->template ManagerClient<IKestrinToggleActorClient>();
    return client ? client->StateChanged(state != 0 ? 1 : 0, this->Role()) : S_OK;
  }

 protected:
  REFIID ClientId() const override { return ClientIid; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement*) override {
    if (!control) return E_INVALIDARG;
    HRESULT hr = control->QueryInterface(IID_IToggleState, reinterpret_cast<void**>(toggle_.Receive()));
    if (SUCCEEDED(hr)) hr = control->QueryInterface(IID_IOstrelComponentEx, reinterpret_cast<void**>(component_.Receive()));
    // Both faces are required: if only the toggle face was found, it is released again here.
    if (FAILED(hr)) DropControl();
    return hr;
  }
  void DropControl() override {
    toggle_.Release();
    component_.Release();
  }
  bool CountsAttachments() const override { return true; }

 private:
  InterfacePtr<IToggleState> toggle_;
  InterfacePtr<IOstrelComponent> component_;
};

using CheckBoxActor = ToggleActor<IKestrinCheckBoxActor, IID_IKestrinCheckBoxActorClient>;
using RadioButtonActor = ToggleActor<IKestrinRadioButtonActor, IID_IKestrinRadioButtonActorClient>;
