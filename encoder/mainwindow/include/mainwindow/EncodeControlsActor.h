#pragma once
// "EncodeControlsActor": the Encode and Stop buttons of the main window. A
// click walks the selected jobs through the "Main" manager's job control;
// Refresh enables the buttons by the selected jobs' states.
//
// Attributes of the buttons: "role" ("Encode" or "Stop"). The component
// whose <actors> lists it (the layout around them) is no button.
#include "interfaces/Component.h"
#include "interfaces/Events.h"
#include "mainwindow/JobControlFaces.h"
#include "startup/ActorBase.h"
#include "startup/ListingComponent.h"

class EncodeControlsActor final : public ActorWith<IKestrinEncodeControls, IActivateListener> {
 public:
  // Finds "Main" and registers as "EncodeControls"; a failing step's result.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  HRESULT STDMETHODCALLTYPE Refresh(LONG* encodeEnabled, LONG* stopEnabled) override;
  HRESULT STDMETHODCALLTYPE Activated(IUnknown* sender) override;

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  // The selection as the manager gives it; false when it cannot be read.
  bool ReadSelection(std::vector<LONG>* indices);
  void Encode();
  void Stop();
  void DisableBoth();

  InterfacePtr<IKestrinJobControl> jobs_;
  InterfacePtr<IOstrelComponent> encode_;
  InterfacePtr<IOstrelComponent> stop_;
  long connections_ = 0;
  ListingComponent listing_;
};
