#pragma once
// Speaks for a push button: a click reaches the manager's button client with
// the actor's role; the manager enables and shows the button through it.
#include "interfaces/Component.h"
#include "interfaces/Events.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ManagedActor.h"

OSTREL_GUID(CLSID_ButtonActor, 0xB4FDEC37, 0x6810, 0x4F61, 0xA8, 0xC1, 0x97, 0x68, 0x00, 0xD0, 0xB5, 0x23);

class ButtonActor final : public ManagedActor<IKestrinButtonActor, IActivateListener> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  HRESULT STDMETHODCALLTYPE Enable(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE Show(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnableWhole(ULONG flag) override;
  BOOL STDMETHODCALLTYPE IsEnabled() override;
  HRESULT STDMETHODCALLTYPE Reserved8() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return S_OK; }

  HRESULT STDMETHODCALLTYPE Activated(IUnknown* sender) override;

 protected:
  REFIID ClientId() const override { return IID_IKestrinButtonActorClient; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement* element) override;
  void DropControl() override { control_.Release(); }

 private:
  InterfacePtr<IOstrelComponent> control_;
};
