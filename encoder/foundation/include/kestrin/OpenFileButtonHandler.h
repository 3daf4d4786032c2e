#pragma once
// A window manager for one button: a click on the button of role "btnOpen"
// runs the "Open File" dialog. Every other manager operation does nothing.
#include "core/dll/ObjectFactoryPtr.h"
#include "interfaces/Component.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/UndoHistory.h"
#include "kestrin/WindowManager.h"

OSTREL_GUID(CLSID_OpenFileButtonHandler, 0xAB4BE75F, 0x7BB4, 0x46B6, 0x99, 0x53, 0x5F, 0x72, 0xEC, 0x2C, 0x4F, 0x23);

class OpenFileButtonHandler final
    : public AddFaces<UndoHistory, IKestrinWindowManager, IKestrinControlActor, IKestrinButtonActorClient, ISiteInit> {
 public:
  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown*, const char*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown*, const char*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return S_OK; }
  ULONG STDMETHODCALLTYPE GetWindowValue() override { return 0; }

  HRESULT STDMETHODCALLTYPE Enable(ULONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Show(ULONG) override { return S_OK; }

  // Always S_OK: the dialog's outcome is not used.
  HRESULT STDMETHODCALLTYPE ButtonClicked(IUnknown* source, const char* role) override;

  // The host sites the handler when it creates it; the dialog is made through
  // the site's factory (the object broker's without a site).
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  ObjectFactoryPtr factory_;
};
