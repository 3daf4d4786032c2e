/*
 * Connects a window that edits servers to the product and routes the events of its controls.
 * Controls attach by role name into a form; their events reach that form, and what belongs to one
 * kind of window goes on to the derived class through hooks such as Clicked, Edited and Toggled.
 * Registration in SetSite has to succeed before Sited runs, and Shutdown lets go of what was
 * gathered. Change events that arrive while the form is updating are dropped, so that filling in a
 * control is not taken for an edit.
 */
#include "audiences/ServerManagerBase.h"

#include <cstring>

#include "core/text/TextFunctions.h"
#include "interfaces/WindowFace.h"
#include "interfaces/XmlConfigurable.h"
#include "kestrin/ProductRegistration.h"
#include "kestrin/RoleNames.h"

namespace {

std::vector<ControlRole> Joined(std::vector<ControlRole> shared, const std::vector<ControlRole>& own) {
  shared.insert(shared.end(), own.begin(), own.end());
  return shared;
}

// The layout document the window was built from: its element's topmost
// owner.
InterfacePtr<IUnknown> DocumentOf(IUnknown* component) {
  InterfacePtr<IXmlConfigurable> configured;
  InterfacePtr<IKSOXmlElement> element;
  if (!component || FAILED(configured.QueryFrom(component)) || FAILED(configured->GetElement(element.Receive()))) {
    return {};
  }
  // Climbs one owner per pass. The first owner that is not itself an element is the result; an
  // element without an owner gives an empty pointer.
  for (;;) {
    InterfacePtr<IUnknown> owner;
    if (FAILED(element->GetOwner(owner.Receive())) || !owner.IsSet()) return {};
    InterfacePtr<IKSOXmlElement> parent;
    if (FAILED(parent.QueryFrom(owner.Get()))) return owner;
    element = parent;
  }
}

}  // namespace

ServerManagerBase::ServerManagerBase(const Names& names, REFIID productFace, std::vector<ControlRole> ownRoles,
                                     ServerAdvanced defaults, std::vector<std::string> localAddresses)
    : form_(Joined(ServerForm::SharedRoles(), ownRoles), std::move(defaults), std::move(localAddresses)),
      names_(names),
      productFace_(productFace) {}

void ServerManagerBase::Shutdown() {
  advanced_.Release();
  form_.Controls().ReleaseAll();
  product_.Release();
  factory_.Release();
}

HRESULT ServerManagerBase::SetSite(IUnknown* context) {
  const HRESULT hr = RegisterWithProduct(context, static_cast<IKestrinShowingWindowManager*>(this),
                                         names_.registration, productFace_, factory_,
                                         reinterpret_cast<void**>(product_.Receive()));
  // The hook runs only after a successful registration, so it can work with the product and the
  // factory.
  return FAILED(hr) ? hr : Sited();
}

InterfacePtr<IKVJobFactory> ServerManagerBase::JobFactory() const {
  InterfacePtr<IKVJobFactory> factory;
  if (product_.IsSet()) product_->GetJobFactory(factory.Receive());
  return factory;
}

HRESULT ServerManagerBase::RegisterActor(IUnknown* actor, const char* role) {
  if (!actor || !form_.Controls().Keep(actor, role)) return E_FAIL;
  // The form deals with the new control before the derived class hears of it, so the hook may show
  // values in it.
  form_.Attached(factory_.Get(), role);
  Attached(role);
  return S_OK;
}

HRESULT ServerManagerBase::UnregisterActor(IUnknown*, const char* role) {
  return form_.Controls().Release(role) ? S_OK : E_FAIL;
}

HRESULT ServerManagerBase::ShowManagedWindow(LONG show) {
  Shown(show != 0);
  return S_OK;
}

HRESULT ServerManagerBase::CloseQuery() {
  Shown(false);
  return S_OK;
}

void ServerManagerBase::HideWindow() const { form_.Controls().ShowWindow(names_.window, false); }

void ServerManagerBase::OpenAdvanced() {
  const int type = form_.Type();
  // A standard push has no layout here and so opens nothing; a pull takes its own layout and the
  // other types share the push one.
  const char* layout = type == kPull ? names_.pullLayout : type == kStandardPush ? nullptr : names_.pushLayout;
  auto* window = form_.Controls().As<IKestrinBasicWindowActor>(names_.window, ControlKind::kWindow);
  InterfacePtr<IWindow> built;
  // A set advanced_ means a dialog is already open, so a second click does nothing.
  if (!layout || advanced_.IsSet() || !window || !factory_.IsSet() || FAILED(window->GetWindow(built.Receive()))) {
    return;
  }
  const InterfacePtr<IUnknown> document = DocumentOf(built.Get());
  InterfacePtr<IUnknown> helper;
  InterfacePtr<ILayoutDialogLoader> loader;
  if (!document.IsSet() || FAILED(factory_->CreateInstance(CLSID_ModalHelper, helper.Receive())) ||
      FAILED(loader.QueryFrom(helper.Get())) || FAILED(advanced_.QueryFrom(helper.Get()))) {
    // Left set, it would make the check above turn down each later attempt.
    advanced_.Release();
    return;
  }
  // Its controls attach to this manager by name as it is built, showing the
  // held values; its OK buttons end the run through EndAdvanced.
  long result = 2;
  if (SUCCEEDED(loader->OpenFromDocument(document.Get(), layout, nullptr, nullptr))) advanced_->Run(&result);
  advanced_.Release();
}

void ServerManagerBase::EndAdvanced() {
  if (advanced_.IsSet()) advanced_->Cancel();
}

HRESULT ServerManagerBase::ButtonClicked(IUnknown*, const char* role) {
  if (form_.Updating()) return S_OK;
  if (IsRole(role, "AdvancedSettings")) {
    OpenAdvanced();
  } else if (IsRole(role, "AdvPushOk")) {
    // The form takes over the values first, because AdvancedAccepted passes on what the form
    // holds; only then is the dialog ended.
    form_.AcceptPush();
    AdvancedAccepted();
    EndAdvanced();
  } else if (IsRole(role, "AdvPullOk")) {
    form_.AcceptPull();
    AdvancedAccepted();
    EndAdvanced();
  } else if (IsRole(role, names_.pushDefaults)) {
    form_.ShowPushDefaults();
  } else if (IsRole(role, names_.pullDefaults)) {
    form_.ShowPullDefaults();
  } else if (IsRole(role, "HelpBtn")) {
    if (product_.IsSet()) product_->ShowHelp();
  } else {
    return Clicked(role);
  }
  return S_OK;
}

HRESULT ServerManagerBase::SelectionChanged(const char* role, long index, ITextObject*) {
  if (form_.Updating()) return S_OK;
  if (IsRole(role, "ServerTypeList")) {
    form_.ShowType(static_cast<int>(index));
    // The hook gets the type the form has settled on, not the raw list index.
    TypeChosen(form_.Type());
  } else if (IsRole(role, "ListenAddressList")) {
    form_.ListenAddressChosen();
  } else {
    Chosen(role, index);
  }
  return S_OK;
}

HRESULT ServerManagerBase::TextChanged(ITextObject* text, const char* role) {
  if (form_.Updating() || !role) return S_OK;
  Edited(role, NarrowText(text));
  return S_OK;
}

HRESULT ServerManagerBase::StateChanged(long state, const char* role) {
  if (form_.Updating() || !role) return S_OK;
  // The form is told first, so that the hook reads the new state from it.
  form_.Toggled(role, state);
  Toggled(role, state != 0);
  return S_OK;
}
