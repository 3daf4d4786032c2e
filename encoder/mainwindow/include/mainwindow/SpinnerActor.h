#pragma once
// "SpinnerActor": hands a spinner's steps to the window manager named by
// the spinner's "manager" attribute, with the spinner's "role".
#include "interfaces/Component.h"
#include "interfaces/Events.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ManagedActor.h"
#include "mainwindow/MainWindowClientFaces.h"

class SpinnerActor final : public ManagedActor<ISpinListener, IKestrinControlActor> {
 public:
  HRESULT STDMETHODCALLTYPE SpunUp(IUnknown* sender) override;
  HRESULT STDMETHODCALLTYPE SpunDown(IUnknown* sender) override;

  HRESULT STDMETHODCALLTYPE Enable(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE Show(ULONG flag) override;

 protected:
  REFIID ClientId() const override { return IID_IKestrinSpinnerActorClient; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement*) override { return spinner_.QueryFrom(control); }
  void DropControl() override { spinner_.Release(); }

 private:
  InterfacePtr<IOstrelComponent> spinner_;
};
