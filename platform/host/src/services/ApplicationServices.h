#pragma once
// The host's application-level services, one object: IHostServices and its
// faces IApplicationControl (the message loop), IMessageDispatcher,
// IDispatchService, and IComponentContainer, the root container that parents
// (and owns) the top-level windows of layouts; its targets also receive the
// files dropped on those windows. The thread that calls Open is
// the GUI thread.
//
// The faces of windows and input (WindowingServices) and the modal run
// (ModalRunService) are answered by aggregated inner objects.
//
// Lock policy (RootWindowLocks): each top-level window of the root container
// that no other window owns locks every target of this (the application's)
// dispatcher once; its removal unlocks them. Close lets the windows go
// without unlocking.
#include "ComSupport.h"
#include "services/DispatchQueue.h"
#include "product/MessageLoop.h"
#include "services/MessageWindow.h"
#include "windowing/RootWindowLocks.h"
#include "services/TargetRegistry.h"
#include "core/containers/ChildCollection.h"
#include "interfaces/ApplicationControl.h"
#include "interfaces/DispatchService.h"
#include "interfaces/HostServices.h"
#include "interfaces/MessageDispatch.h"

class ApplicationServices final
    : public MultiInterfaceObject<IHostServices, IApplicationControl, IMessageDispatcher, IDispatchService>,
      public ChildCollection {
 public:
  ApplicationServices() : ChildCollection(static_cast<AggregatableObject*>(this)) {}

  // Creates the message window on the calling thread and the windowing
  // services.
  HRESULT Open();
  // Drops the windows, waiting callbacks and targets and destroys the
  // message window (host shutdown).
  void Close();

  // The services' own IUnknown, not the root container's (which reaches it).
  using MultiInterfaceObject::AddRef;
  using MultiInterfaceObject::QueryInterface;
  using MultiInterfaceObject::Release;
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  HWND MessageWindowHandle() const { return window_.Handle(); }

  // IApplicationControl
  HRESULT STDMETHODCALLTYPE Run() override { return loop_.Run(); }
  BOOL STDMETHODCALLTYPE IsRunning() override { return loop_.IsRunning(); }
  HRESULT STDMETHODCALLTYPE Quit() override { return loop_.Quit(); }

  // IMessageDispatcher
  HRESULT STDMETHODCALLTYPE Register(IMessageTarget* target) override { return targets_.Register(target); }
  HRESULT STDMETHODCALLTYPE Unregister(IMessageTarget* target) override { return targets_.Unregister(target); }

  // IDispatchService
  HRESULT STDMETHODCALLTYPE Post(IUnknown* callback) override { return queue_.Post(callback); }

  // Root container hooks
  HRESULT STDMETHODCALLTYPE OnAdded(IUnknown* child) override;
  HRESULT STDMETHODCALLTYPE OnRemoved(IUnknown* child) override;

 private:
  MessageWindow window_;
  DispatchQueue queue_{window_};
  MessageLoop loop_{window_};
  TargetRegistry targets_;
  RootWindowLocks locks_{targets_};
  InterfacePtr<IUnknown> windowing_;  // the inner objects' own IUnknowns
  InterfacePtr<IUnknown> modalRun_;
};
