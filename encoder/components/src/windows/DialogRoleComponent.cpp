/*
 * Runs a layout window as a dialog that ends when a control with a known role is activated.
 * Opening builds the window and Attach listens to it and to the role controls below it and below
 * the owner; Run then enters the host's modal run. An activated control reaches End, which stores
 * the result, ends the run and either hides the window or closes it. The methods share window_,
 * result_ and modal_: one window at a time, and a result of 0 while no role has spoken.
 */
#include "eqcomponents/DialogRoleComponent.h"

#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "core/windows/HostWindow.h"
#include "interfaces/ButtonControls.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/HostServices.h"
#include "interfaces/LayoutFactoryFaces.h"
#include "kestrin/ActorRoutines.h"
#include "startup/LayoutWindowCreation.h"

namespace {

// Keeps the document a layout file load hands over.
class LoadedDocument final : public MultiInterfaceObject<ILayoutLoadTarget> {
 public:
  HRESULT STDMETHODCALLTYPE OnLayoutFileLoaded(HRESULT status, IUnknown* document) override {
    status_ = status;
    document_ = InterfacePtr<IUnknown>(document);
    return S_OK;
  }
  // Failure until the callback says otherwise, so a load that never reports back is not taken for
  // a success.
  HRESULT status_ = E_FAIL;
  InterfacePtr<IUnknown> document_;
};

constexpr long kRoleBufferSize = 32;

}  // namespace

HRESULT DialogRoleComponent::InnerQueryInterface(REFIID iid, void** out) {
  // IModalDialog is the first part of the layout dialog's table.
  if (out && IsEqualIID(iid, IID_IModalDialog)) return Answer(static_cast<IModalLayoutDialog*>(this), out);
  return MultiInterfaceObject::InnerQueryInterface(iid, out);
}

void DialogRoleComponent::Shutdown() {
  Detach();
  owner_.Release();
  site_.Release();
}

HRESULT DialogRoleComponent::SetSite(IUnknown* context) {
  if (!context) return E_INVALIDARG;
  site_ = InterfacePtr<IUnknown>(context);
  return S_OK;
}

// Letter case does not matter: "OK" and "Finish" give 1, "Cancel" gives 2. Other roles, and null,
// give 0, which Activated takes as no reason to end.
long DialogRoleComponent::ResultOfRole(const char* role) {
  if (!role) return 0;
  if (lstrcmpiA(role, "ok") == 0 || lstrcmpiA(role, "finish") == 0) return 1;
  if (lstrcmpiA(role, "cancel") == 0) return 2;
  return 0;
}

// The owner's role controls are picked up in Attach, so an owner set after opening is not listened
// to until the next window is attached.
HRESULT DialogRoleComponent::SetOwner(IUnknown* owner) {
  owner_ = InterfacePtr<IUnknown>(owner);
  return S_OK;
}

HRESULT DialogRoleComponent::GetModalRun(IModalRunService** out) {
  InterfacePtr<IHostServices> services;
  const HRESULT hr = CreateSiteObject(site_.Get(), IID_IHostServices, services.Receive());
  if (FAILED(hr)) return E_FAIL;
  return services->QueryInterface(IID_IModalRunService, reinterpret_cast<void**>(out));
}

HRESULT DialogRoleComponent::Run(long* outcome) {
  if (!window_.IsSet()) return E_FAIL;
  InterfacePtr<IModalRunService> modalRun;
  if (FAILED(GetModalRun(modalRun.Receive()))) return E_FAIL;
  // Held for the run: a role may end the dialog and let the window go, and
  // the dialog's holder may let go of it (closing its window for good)
  // while the run, which returns into it, goes on.
  InterfacePtr<IUnknown> window = window_;
  const InterfacePtr<IUnknown> self(static_cast<IModalLayoutDialog*>(this));
  modal_ = TRUE;
  result_ = 0;
  BeforeRun();
  // The value the modal run reports is not used; the outcome comes from result_, which End sets.
  long ended = 2;
  const HRESULT hr = modalRun->RunModal(window.Get(), &ended);
  modal_ = FALSE;
  // Closed without a role: a cancel.
  if (result_ == 0) result_ = 2;
  AfterRun();
  // After a role has ended a dialog that is not kept, window_ is already empty and this is
  // skipped. After a close from the frame it is still set, and End hides or closes the window;
  // modal_ is FALSE by then, so EndModal is not called.
  if (window_.IsSet()) End(result_);
  if (outcome) *outcome = result_;
  return hr;
}

HRESULT DialogRoleComponent::End(long result) {
  if (!window_.IsSet()) return E_FAIL;
  result_ = result;
  // Read before it is cleared, so that EndModal is called only when a run is really going on.
  const bool running = modal_ != FALSE;
  modal_ = FALSE;
  if (running) {
    InterfacePtr<IModalRunService> modalRun;
    if (SUCCEEDED(GetModalRun(modalRun.Receive()))) modalRun->EndModal(window_.Get(), result);
  }
  if (!autoRelease_) {
    // Hidden, not closed: the next run shows the same window again.
    if (const auto component = FaceOf<IOstrelComponent>(window_.Get()); component.IsSet()) {
      component->SetVisible(FALSE);
    }
    return S_OK;
  }
  // The window's own close road: it asks its listeners and goes to the host.
  if (const HWND native = NativeWindowOf(window_.Get()); native && IsWindow(native)) {
    // Posted, not sent: End can run inside the click of one of the window's own buttons, and the
    // close has to wait until that call has returned.
    PostMessageA(native, WM_CLOSE, 0, 0);
  }
  Detach();
  return S_OK;
}

HRESULT DialogRoleComponent::TakeDownWindow() {
  // Detach empties window_, so this reference keeps the window at hand for the call after it.
  const InterfacePtr<IUnknown> window = window_;
  if (!window.IsSet()) return S_FALSE;
  Detach();
  return ServiceListAdd(site_.Get(), window.Get(), false);
}

// window_ can still be set when the native window is already gone, for instance after a close from
// the frame, so the handle itself is tested.
bool DialogRoleComponent::HasLiveWindow() const {
  const HWND native = NativeWindowOf(window_.Get());
  return native && IsWindow(native);
}

HRESULT DialogRoleComponent::OpenFromDocument(IUnknown* document, const char* layoutName,
                                              IComponentContainer* parent, IUnknown** window) {
  if (!document) return E_INVALIDARG;
  return Open(site_.Get(), document, layoutName, parent, window);
}

HRESULT DialogRoleComponent::OpenFromProvider(IUnknown* provider, const char* source, const char* layoutName,
                                              IComponentContainer* parent, IUnknown** window) {
  if (!provider || !source || !*source) return E_INVALIDARG;
  if (!layoutName || !*layoutName) return E_INVALIDARG;
  // Open makes this check too; made here, it spares loading a file for a dialog that already has a
  // window.
  if (window_.IsSet()) return E_FAIL;
  InterfacePtr<IKSOObjectFactory> factory;
  if (FAILED(factory.QueryFrom(provider))) return E_INVALIDARG;
  InterfacePtr<LoadedDocument> loaded(new LoadedDocument);
  HRESULT hr = LoadLayoutFile(factory.Get(), source, loaded.Get());
  if (FAILED(hr)) return hr;
  // Two results are checked: hr for the load call itself and status_ for what the callback was
  // told.
  if (FAILED(loaded->status_)) return loaded->status_;
  return Open(provider, loaded->document_.Get(), layoutName, parent, window);
}

HRESULT DialogRoleComponent::Open(IUnknown* context, IUnknown* document, const char* layoutName,
                                  IComponentContainer* parent, IUnknown** window) {
  // Cleared before the checks, so a failure from here on leaves the caller with null.
  if (window) *window = nullptr;
  if (!layoutName || !*layoutName) return E_INVALIDARG;
  if (window_.IsSet()) return E_FAIL;
  InterfacePtr<IKSOObjectFactory> factory;
  if (!context || FAILED(factory.QueryFrom(context))) return E_FAIL;
  InterfacePtr<IUnknown> built;
  HRESULT hr = CreateLayoutWindow(factory.Get(), document, layoutName, 0, parent, nullptr, 0, built.Receive());
  if (FAILED(hr)) return hr;
  hr = Attach(built.Get());
  if (SUCCEEDED(hr) && window) built.CopyTo(window);
  return hr;
}

HRESULT DialogRoleComponent::Attach(IUnknown* window) {
  if (window_.IsSet()) return E_FAIL;
  window_ = InterfacePtr<IUnknown>(window);
  if (const auto source = FaceOf<IEventSource>(window); source.IsSet()) {
    source->AddListener(static_cast<IWindowListener*>(this));
  }
  ListenToRoles(window);
  if (owner_.IsSet()) ListenToRoles(owner_.Get());
  return S_OK;
}

// Walks the component and its children depth first. A control enters roleControls_ only if its
// listener was accepted, so Detach removes exactly what was added. A control with an unknown role
// is listened to as well, but its activation does nothing.
void DialogRoleComponent::ListenToRoles(IUnknown* component) {
  char role[kRoleBufferSize] = {};
  if (SUCCEEDED(GetRoleAttribute(component, role, sizeof(role))) && role[0]) {
    const auto source = FaceOf<IEventSource>(component);
    if (source.IsSet() && SUCCEEDED(source->AddListener(static_cast<IActivateListener*>(this)))) {
      roleControls_.emplace_back(component);
    }
    if (const long result = ResultOfRole(role); result != 0) {
      // The result number doubles as the button style: 1 for "ok" and "finish", 2 for "cancel".
      if (const auto button = FaceOf<IPushButton>(component); button.IsSet()) button->SetStyle(result);
    }
  }
  const auto children = FaceOf<IComponentContainer>(component);
  if (!children.IsSet()) return;
  const long count = children->GetCount();
  for (long index = 0; index < count; ++index) {
    InterfacePtr<IUnknown> child;
    if (SUCCEEDED(children->GetAt(index, child.Receive())) && child.IsSet()) ListenToRoles(child.Get());
  }
}

void DialogRoleComponent::Detach() {
  for (const auto& control : roleControls_) {
    if (const auto source = FaceOf<IEventSource>(control.Get()); source.IsSet()) {
      source->RemoveListener(static_cast<IActivateListener*>(this));
    }
  }
  roleControls_.clear();
  if (const auto source = FaceOf<IEventSource>(window_.Get()); source.IsSet()) {
    source->RemoveListener(static_cast<IWindowListener*>(this));
  }
  window_.Release();
}

HRESULT DialogRoleComponent::Activated(IUnknown* sender) {
  char role[kRoleBufferSize] = {};
  if (!sender || FAILED(GetRoleAttribute(sender, role, sizeof(role)))) return S_OK;
  const long result = ResultOfRole(role);
  if (result != 0) End(result);
  return S_OK;
}
