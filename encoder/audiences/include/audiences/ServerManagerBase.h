#pragma once
// What the server destination and server template window managers share:
// registering with the product, the form's controls kept by name, the
// events of the form and of the advanced dialogs run through one ServerForm,
// and the advanced dialogs opened modally from the window's own layout
// document. Each manager says what an edit, a type choice and its own
// buttons do.
#include <string>
#include <vector>

#include "audiences/ServerForm.h"
#include "core/com/AggregatableObject.h"
#include "interfaces/Component.h"
#include "interfaces/ObjectFactory.h"
#include "jobmodel/JobFactoryFace.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/LayoutDialogFaces.h"
#include "kestrin/ShowingWindowManagerFace.h"
#include "kestrin/WindowActorFaces.h"
#include "kestrin/WindowOpenerFace.h"

class ServerManagerBase
    : public AddFaces<AggregatableObject, IKestrinShowingWindowManager, IKestrinButtonActorClient,
                      IKestrinBasicWindowActorClient, IKestrinDropListActorClient, IKestrinRadioButtonActorClient,
                      IKestrinEditTextActorClient, IKestrinCheckBoxActorClient, ISiteInit> {
 public:
  // ISiteInit: the product is made through the site's factory and the
  // manager registers with it; the first failing step's result.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  // IKestrinWindowManager: a name outside the manager's table is refused.
  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE ShowManagedWindow(LONG show) override;
  LONG STDMETHODCALLTYPE WindowQuery() override { return 0; }
  ULONG STDMETHODCALLTYPE GetWindowValue() override { return 0; }

  HRESULT STDMETHODCALLTYPE ButtonClicked(IUnknown* source, const char* role) override;
  HRESULT STDMETHODCALLTYPE CloseQuery() override;
  HRESULT STDMETHODCALLTYPE WindowActivated(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowStateChanged(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SelectionChanged(const char* role, long index, ITextObject* text) override;
  HRESULT STDMETHODCALLTYPE EditStarted(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EditEnded(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE TextChanged(ITextObject* text, const char* role) override;
  HRESULT STDMETHODCALLTYPE TextCommitted(ITextObject*, const char*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE StateChanged(long state, const char* role) override;

  const ServerForm& Form() const { return form_; }

 protected:
  struct Names {
    const char* registration;  // with the product
    const char* window;        // the window's role
    const char* cancel;        // the window's cancel button
    const char* pushLayout;    // the advanced dialogs
    const char* pullLayout;
    const char* pushDefaults;  // the dialogs' defaults buttons
    const char* pullDefaults;
  };
  ServerManagerBase(const Names& names, REFIID productFace, std::vector<ControlRole> ownRoles,
                    ServerAdvanced defaults, std::vector<std::string> localAddresses);
  void STDMETHODCALLTYPE Shutdown() override;

  // After the registration: the manager's own start.
  virtual HRESULT Sited() { return S_OK; }
  virtual void Attached(const char*) {}
  // Slot 5 and the window's own close (which `show` false stands for).
  virtual void Shown(bool show) = 0;
  virtual HRESULT Clicked(const char* role) = 0;
  // An edit's text changed, a type was chosen (the form shows it already),
  // a toggle changed (the form has answered it), another list chose.
  virtual void Edited(const char* role, const std::string& text) = 0;
  virtual void TypeChosen(int type) = 0;
  virtual void Toggled(const char* role, bool on) = 0;
  virtual void Chosen(const char* role, long index) {}
  // The advanced push or pull dialog's OK took its values.
  virtual void AdvancedAccepted() {}

  IKestrinWindowOpener* Product() const { return product_.Get(); }
  IKSOObjectFactory* Factory() const { return factory_.Get(); }
  InterfacePtr<IKVJobFactory> JobFactory() const;
  const Names& RoleNames() const { return names_; }
  // Hides the window, which ends the run of a dialog window.
  void HideWindow() const;

  ServerForm form_;

 private:
  void OpenAdvanced();
  void EndAdvanced();

  const Names names_;
  const GUID& productFace_;
  InterfacePtr<IKSOObjectFactory> factory_;
  InterfacePtr<IKestrinWindowOpener> product_;
  InterfacePtr<IModalLayoutDialog> advanced_;  // while a dialog runs
};
