#pragma once
// The product a UI starts from: checks the command line, declares the
// services the UI needs, registers with the host's message dispatcher and
// opens the named layout of the layout file once the host has loaded it.
// Derived products override the hooks; DefaultProduct overrides none.
#include <windows.h>

#include <atomic>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "core/text/ShortString.h"
#include "interfaces/ApplicationControl.h"
#include "interfaces/Component.h"
#include "interfaces/LayoutFactoryFaces.h"
#include "interfaces/MessageDispatch.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/Product.h"
#include "interfaces/PropertyList.h"

class UIProduct : public MultiInterfaceObject<IProduct, IMessageTarget, ISiteInit, ILayoutLoadTarget> {
 public:
  UIProduct() = default;

  // IProduct
  HRESULT STDMETHODCALLTYPE Start(IKSOPropertyList* options) override;
  HRESULT STDMETHODCALLTYPE HandleMessage(ULONG messageId, ULONG_PTR parameter) override;
  HRESULT STDMETHODCALLTYPE Run() override;
  HRESULT STDMETHODCALLTYPE Stop() override;

  // IMessageTarget. Windows lock the product while they are open: the last
  // unlock quits the application. Unlock may come from any thread.
  HRESULT STDMETHODCALLTYPE Lock() override;
  HRESULT STDMETHODCALLTYPE Unlock() override;
  HRESULT STDMETHODCALLTYPE Deliver(ULONG messageId, ULONG_PTR parameter) override;

  // ISiteInit
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;

  // ILayoutLoadTarget: opens the kept layout, or reports the failure and ends
  // the application.
  HRESULT STDMETHODCALLTYPE OnLayoutFileLoaded(HRESULT status, IUnknown* document) override;

 protected:
  // S_OK for no options, or options naming a layout file ("x") or saying
  // there is none ("nocmdlinexml").
  virtual HRESULT ValidateOptions(IKSOPropertyList* options);
  // Has the layout file of the options loaded, unless there are no options or
  // "nocmdlinexml" is given.
  virtual HRESULT PostLoadLayout(IKSOPropertyList* options);
  // Runs first when the product stops, and when its start fails after the
  // layout file was asked for.
  virtual void OnStop();
  // Opens the named layout of a loaded document as a window.
  virtual HRESULT OpenLayout(IUnknown* document, const char* layoutName, IUnknown** window);

  // The host context given with the site; null before SetSite.
  IKSOObjectFactory* Context() const { return context_.Get(); }
  // Leaves the host's message dispatcher (also when the product stops). The
  // application control stays until Stop, so that the last unlock after it
  // (a product's own shutdown) still ends the application.
  void DisconnectFromHost();

 private:
  HRESULT RegisterServices();
  void WithdrawServices();
  HRESULT ConnectToHost();
  HRESULT LoadLayoutFile(const char* file, const char* layoutName);
  void EndAfterFailedLoad();
  // Leaves the dispatcher and lets go of the application control.
  void LetGoOfHost();

  InterfacePtr<IKSOObjectFactory> context_;
  ShortString layoutName_;  // the layout to open when the file has loaded
  bool running_ = true;
  InterfacePtr<IApplicationControl> applicationControl_;  // held from Start to Stop
  std::atomic<LONG> locks_{0};
};
