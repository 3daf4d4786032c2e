#pragma once
// A dialog built from a named layout whose buttons end it by their "role"
// (any case): "ok" and "finish" end it with 1, "cancel" with 2; the buttons
// are told so through IPushButton (1 default, 2 cancel) when the window is
// opened. Runs through the host's modal-run service; the window is closed
// and let go when the dialog ends (unless kept, see KeepWindow), and
// closing it ends the run with 2.
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/Events.h"
#include "interfaces/ModalRunFace.h"
#include "kestrin/LayoutDialogFaces.h"

class DialogRoleComponent : public MultiInterfaceObject<IModalLayoutDialog, ILayoutDialogLoader, IActivateListener,
                                                        IWindowListener, ISiteInit> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;

  // ISiteInit: E_INVALIDARG for a null context.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  // IModalLayoutDialog. Run: E_FAIL without an open window or without the
  // host's modal-run service; *outcome (optional) receives the result.
  HRESULT STDMETHODCALLTYPE Run(long* outcome) override;
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* owner) override;
  long STDMETHODCALLTYPE GetResult() override { return result_; }
  HRESULT STDMETHODCALLTYPE Cancel() override { return End(2); }
  BOOL STDMETHODCALLTYPE IsModal() override { return modal_; }

  // ILayoutDialogLoader
  HRESULT STDMETHODCALLTYPE OpenFromDocument(IUnknown* document, const char* layoutName, IComponentContainer* parent,
                                             IUnknown** window) override;
  HRESULT STDMETHODCALLTYPE OpenFromProvider(IUnknown* provider, const char* source, const char* layoutName,
                                             IComponentContainer* parent, IUnknown** window) override;

  // IActivateListener: a control with a role was activated.
  HRESULT STDMETHODCALLTYPE Activated(IUnknown* sender) override;

  // IWindowListener: the dialog window may always close.
  HRESULT STDMETHODCALLTYPE WindowActivated(IUnknown*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowShowStateChanged(IUnknown*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowCloseQuery(IUnknown*, long*) override { return S_OK; }

  // The role's result: 1, 2, or 0 for a word that ends nothing.
  static long ResultOfRole(const char* role);

 protected:
  // Around the modal run, for classes that prepare the owner.
  virtual void BeforeRun() {}
  virtual void AfterRun() {}

  // From now on an ended dialog's window is hidden and kept for the next
  // run instead of closed and let go.
  void KeepWindow() { autoRelease_ = false; }
  // Whether the kept window still exists (its frame's close destroys it).
  bool HasLiveWindow() const;
  // Lets the window go without closing it (it is gone already).
  void DropWindow() { Detach(); }
  // Stops listening and has the host take the window down before returning,
  // hidden or not, without asking its listeners. S_FALSE without a window.
  HRESULT TakeDownWindow();
  HRESULT Open(IUnknown* context, IUnknown* document, const char* layoutName, IComponentContainer* parent,
               IUnknown** window);
  IUnknown* site() const { return site_.Get(); }

  IUnknown* owner() const { return owner_.Get(); }
  IUnknown* window() const { return window_.Get(); }

 private:
  // Keeps the window and listens to it and to its controls with a role.
  HRESULT Attach(IUnknown* window);
  void ListenToRoles(IUnknown* component);
  // Stops listening and lets the window go.
  void Detach();
  HRESULT End(long result);
  HRESULT GetModalRun(IModalRunService** out);

  InterfacePtr<IUnknown> site_;
  InterfacePtr<IUnknown> window_;
  long result_ = 0;
  InterfacePtr<IUnknown> owner_;
  BOOL modal_ = FALSE;
  bool autoRelease_ = true;
  std::vector<InterfacePtr<IUnknown>> roleControls_;
};
