#include "building/ComponentBuilder.h"

#include "BrokerObjects.h"
#include "building/HostElements.h"
#include "building/ContextComponent.h"
#include "building/ElementDescription.h"
#include "LayoutDocument.h"
#include "windows/LayoutWindow.h"
#include "core/containers/ContainerChildren.h"
#include "core/attributes/ElementNames.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "interfaces/Component.h"
#include "interfaces/Menus.h"
#include "interfaces/PopupMenuFace.h"
#include "interfaces/WindowFace.h"
#include "interfaces/XmlConfigurable.h"

namespace {

// Elements of the host's own vocabulary that are no components.
bool IsHostChild(const std::string& tag) {
  return LocalName(tag) == "actors";
}

// A menu bar puts itself on its window during Configure, and a popup menu is
// placed by its owner: both need their owner before they are configured.
HRESULT SetOwner(IUnknown* component, IComponentContainer* parent) {
  InterfacePtr<IMenuBar> bar;
  if (SUCCEEDED(bar.QueryFrom(component))) {
    InterfacePtr<IMenuBarHolder> holder;
    return SUCCEEDED(holder.QueryFrom(parent)) ? bar->SetOwner(holder.Get()) : S_OK;
  }
  InterfacePtr<IPopupMenu> popup;
  return SUCCEEDED(popup.QueryFrom(component)) ? popup->SetOwner(parent) : S_OK;
}

}  // namespace

void ComponentBuilder::Configure(const ClassResolver* classes, IUnknown* applicationSite,
                                 IComponentContainer* root, ActorBindings* actors) {
  classes_ = classes;
  actors_ = actors;
  applicationSite_ = applicationSite;
  root_ = root;
}

HRESULT ComponentBuilder::BuildBefore(IUnknown* insertBefore, IComponentContainer* parent, IKSOXmlElement* element,
                                      IUnknown** component) {
  if (insertBefore == nullptr || parent == nullptr || element == nullptr || component == nullptr) {
    return E_INVALIDARG;
  }
  return BuildOne(insertBefore, parent, element, SiteUnder(parent).Get(), component);
}

HRESULT ComponentBuilder::Build(IComponentContainer* parent, IKSOXmlElement* element, IUnknown** component) {
  if (element == nullptr || component == nullptr) return E_INVALIDARG;
  return BuildOne(nullptr, parent, element, SiteUnder(parent).Get(), component);
}

HRESULT ComponentBuilder::BuildChildren(IComponentContainer* container, IKSOXmlElement* element, IUnknown** result) {
  if (container == nullptr || element == nullptr) return E_INVALIDARG;
  const HRESULT hr = BuildEach(container, element, SiteUnder(container).Get());
  if (result != nullptr) HandOut(static_cast<IUnknown*>(container), result);
  return hr;
}

HRESULT ComponentBuilder::BuildChildrenWithSite(IComponentContainer* parent, IKSOXmlElement* element,
                                                IKSOObjectFactory* site) {
  if (parent == nullptr || element == nullptr || site == nullptr) return E_INVALIDARG;
  return BuildEach(parent, element, site);
}

HRESULT ComponentBuilder::BuildEach(IComponentContainer* parent, IKSOXmlElement* element, IUnknown* site) {
  InterfacePtr<IComponentContainer> children;
  if (FAILED(children.QueryFrom(element))) return S_OK;
  const long count = children->GetCount();
  for (long i = 0; i < count; ++i) {
    InterfacePtr<IUnknown> child;
    InterfacePtr<IKSOXmlElement> childElement;
    if (FAILED(children->GetAt(i, child.Receive())) || FAILED(childElement.QueryFrom(child.Get()))) continue;
    // A child that fails was reported and is left out; its container stands.
    BuildOne(nullptr, parent, childElement.Get(), site, nullptr);
  }
  return S_OK;
}

bool ComponentBuilder::IsChildOfElementInBuild(IKSOXmlElement* element) const {
  InterfacePtr<IUnknown> owner;
  if (FAILED(element->GetOwner(owner.Receive())) || !owner.IsSet()) return false;
  const IUnknown* ownerIdentity = IdentityOf(owner.Get());
  for (IKSOXmlElement* building : building_) {
    if (IdentityOf(building) == ownerIdentity) return true;
  }
  return false;
}

HRESULT ComponentBuilder::BuildOne(IUnknown* insertBefore, IComponentContainer* parent, IKSOXmlElement* element,
                                   IUnknown* site, IUnknown** component) {
  if (component != nullptr) *component = nullptr;
  const HRESULT hr = BuildElement(insertBefore, parent, element, site, component);
  if (SUCCEEDED(hr)) return hr;
  // A container building the children of its own element loses only the
  // failed child (reported already), never its own place: one bad element
  // does not empty a window. Parts a component makes up for itself, and the
  // element built for a layout, still fail their caller.
  if (IsChildOfElementInBuild(element)) return S_FALSE;
  if (!building_.empty()) failurePassedOn_ = true;
  return hr;
}

HRESULT ComponentBuilder::BuildElement(IUnknown* insertBefore, IComponentContainer* parent, IKSOXmlElement* element,
                                       IUnknown* site, IUnknown** component) {
  const std::string tag = ElementTypeName(element);
  // Containers hand every child element to the builder; an "actors" child
  // yields no component and is no failure.
  if (IsHostChild(tag)) return S_FALSE;

  InterfacePtr<IUnknown> built;
  HRESULT hr = CreateComponent(tag, element, parent, site, built);
  if (FAILED(hr)) return hr;
  // Only windows live directly under the root: anything else would be shown
  // nowhere and hold the product open without a window to close.
  if (IsRoot(parent) && FAILED(IsWindowComponent(built.Get()))) {
    return Fail(site, E_FAIL, "Not a window element - ", element);
  }
  // A window opens a site of its own for itself and what is built inside it.
  InterfacePtr<IUnknown> windowSite;
  if (windowSites_ != nullptr && FaceOf<IWindow>(built.Get()).IsSet() &&
      SUCCEEDED(windowSites_->OpenWindow(built.Get(), windowSite.Receive()))) {
    site = windowSite.Get();
  }

  InterfacePtr<ISiteInit> siteInit;
  if (SUCCEEDED(siteInit.QueryFrom(built.Get())) && FAILED(hr = siteInit->SetSite(site))) {
    return Fail(site, hr, "Failed to site element - ", element);
  }
  if (actors_ != nullptr) actors_->MakeActors(element, built.Get(), site);
  const char* failure = nullptr;
  // Set when the element fails only through a part it built, which was
  // reported already: the element is not named a second time.
  bool reported = false;
  const bool outerPassedOn = failurePassedOn_;
  failurePassedOn_ = false;
  if (parent != nullptr && FAILED(hr = SetOwner(built.Get(), parent))) {
    failure = "Failed to set the owner of element - ";
  } else if (parent != nullptr && FAILED(hr = Place(built.Get(), parent, insertBefore))) {
    failure = "Failed to place element - ";
  } else {
    InterfacePtr<IXmlConfigurable> configurable;
    if (SUCCEEDED(configurable.QueryFrom(built.Get()))) {
      building_.push_back(element);
      hr = configurable->Configure(element);
      building_.pop_back();
      if (FAILED(hr)) {
        if (parent != nullptr) Unplace(built.Get(), parent);
        failure = "Failed to configure element - ";
        reported = failurePassedOn_;
      }
    }
  }
  failurePassedOn_ = outerPassedOn;
  if (failure != nullptr) {
    if (actors_ != nullptr) actors_->Forget(element);
    return reported ? hr : Fail(site, hr, failure, element);
  }
  element->SetComponent(built.Get());
  if (actors_ != nullptr) actors_->AttachActors(element, built.Get(), site);
  if (component != nullptr) built.CopyTo(component);
  return S_OK;
}

HRESULT ComponentBuilder::CreateComponent(const std::string& tag, IKSOXmlElement* element, IComponentContainer* parent,
                                          IUnknown* site, InterfacePtr<IUnknown>& component) {
  if (IsContextTag(tag)) return CreateContext(component);
  if (classes_ == nullptr || !classes_->Resolves(tag)) {
    const HRESULT made = CreateHostElement(LocalName(tag), component.Receive());
    return FAILED(made) ? Fail(site, made, "Unknown element - ", element) : S_OK;
  }

  HRESULT hr = E_FAIL;
  if (IsRoot(parent)) {
    InterfacePtr<LayoutWindow> window;
    InterfacePtr<IUnknown> inner;
    if (FAILED(hr = MakeObject(window))) return hr;
    hr = classes_->CreateFor(tag, static_cast<AggregatableObject*>(window.Get()), inner.Receive());
    if (SUCCEEDED(hr)) {
      window->SetInner(inner.Get());
      component = InterfacePtr<IUnknown>(static_cast<AggregatableObject*>(window.Get()));
      return S_OK;
    }
    // A component that cannot be aggregated is a window without the host's
    // outer; it is built on its own.
    if (hr != CLASS_E_NOAGGREGATION) return Fail(site, hr, "Failed to create element - ", element);
  }
  hr = classes_->CreateFor(tag, nullptr, component.Receive());
  return FAILED(hr) ? Fail(site, hr, "Failed to create element - ", element) : S_OK;
}

HRESULT ComponentBuilder::CreateContext(InterfacePtr<IUnknown>& component) {
  InterfacePtr<ContextComponent> context;
  const HRESULT hr = MakeObject(context);
  if (FAILED(hr)) return hr;
  context->Bind(this, root_);
  component = InterfacePtr<IUnknown>(static_cast<AggregatableObject*>(context.Get()));
  return S_OK;
}

HRESULT ComponentBuilder::Place(IUnknown* component, IComponentContainer* parent, IUnknown* insertBefore) {
  InterfacePtr<IOstrelComponent> child;
  HRESULT hr = SUCCEEDED(child.QueryFrom(component)) ? child->SetParent(parent) : parent->Append(component);
  if (FAILED(hr) || insertBefore == nullptr) return hr;

  // Appended by the parent; move it in front of `insertBefore`.
  InterfacePtr<IChildEnumerator> appended;
  InterfacePtr<IChildEnumerator> before;
  if (FAILED(hr = parent->Find(component, appended.Receive())) ||
      FAILED(hr = parent->Find(insertBefore, before.Receive()))) {
    Unplace(component, parent);
    return hr;
  }
  InterfacePtr<IUnknown> hold(component);
  if (FAILED(hr = parent->RemoveAt(appended.Get())) || FAILED(hr = parent->InsertBefore(before.Get(), component))) {
    Unplace(component, parent);
  }
  return hr;
}

void ComponentBuilder::Unplace(IUnknown* component, IComponentContainer* parent) {
  InterfacePtr<IOstrelComponent> child;
  if (SUCCEEDED(child.QueryFrom(component))) {
    child->SetParent(nullptr);
    return;
  }
  RemoveChild(parent, component);
}

InterfacePtr<IUnknown> ComponentBuilder::SiteUnder(IUnknown* parent) {
  InterfacePtr<IUnknown> site;
  if (windowSites_ != nullptr && parent != nullptr && windowSites_->SiteUnder(parent, site.Receive()) == S_OK) {
    return site;
  }
  return InterfacePtr<IUnknown>(applicationSite_);
}

bool ComponentBuilder::IsRoot(IComponentContainer* parent) const {
  return parent != nullptr && root_ != nullptr && IdentityOf(parent) == IdentityOf(root_);
}

HRESULT ComponentBuilder::IsWindowComponent(IUnknown* component) {
  InterfacePtr<IWindow> window;
  return window.QueryFrom(component);
}

HRESULT ComponentBuilder::Fail(IUnknown* site, HRESULT hr, const char* text, IKSOXmlElement* element) {
  std::string detail = DescribeElement(element);
  // A part a component made up for itself is found in the file through the
  // element that made it.
  if (!HasFileLine(element) && !building_.empty()) detail += " in " + DescribeElement(building_.back());
  ReportComponentError(site, text, detail.c_str());
  return hr;
}
