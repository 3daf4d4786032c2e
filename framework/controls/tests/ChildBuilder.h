/*
 * Maps element names to creator functions and uses them to build components for container tests.
 * Build takes one element through creation and setup, stopping at the first failure, and
 * BuildChildren runs it over an element's children. Names have to be registered with Know
 * beforehand.
 */
#pragma once
// A component builder for tests of native containers: builds each child
// element whose local name it knows as the host does (created holding the
// library lock, sited, a popup menu given its parent as owner, put into the
// container, configured).
#include <map>
#include <string>

#include "controls/ControlRegistrationRow.h"
#include "controls/NativeControl.h"
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/PopupMenuFace.h"

class ChildBuilder final : public MultiInterfaceObject<IComponentBuilder> {
 public:
  ChildBuilder(ILibraryLock* lock, IUnknown* site) : lock_(lock), site_(site) {}

  // Knowing the same name again replaces its creator.
  void Know(const std::string& localName, ControlCreator create) { creators_[localName] = create; }

  HRESULT STDMETHODCALLTYPE BuildBefore(IUnknown*, IComponentContainer*, IKSOXmlElement*, IUnknown**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Build(IComponentContainer* parent, IKSOXmlElement* element, IUnknown** out) override {
    // Cleared first so that a caller sees null after any failure.
    if (out) *out = nullptr;
    InterfacePtr<IKSOBuffer> tag;
    if (!element || FAILED(element->GetTagName(tag.Receive())) || !tag->GetBuffer()) return E_FAIL;
    const auto found = creators_.find(ElementLocalName(reinterpret_cast<const char*>(tag->GetBuffer())));
    if (found == creators_.end()) return E_FAIL;
    InterfacePtr<IUnknown> made;
    HRESULT hr = found->second(lock_, nullptr, made.Receive());
    InterfacePtr<ISiteInit> siteInit;
    InterfacePtr<IOstrelComponent> component;
    InterfacePtr<IXmlConfigurable> configurable;
    // From here each step runs only if all before it succeeded, and the first error is what Build
    // returns.
    if (SUCCEEDED(hr)) hr = siteInit.QueryFrom(made.Get());
    if (SUCCEEDED(hr)) hr = siteInit->SetSite(site_);
    // Most components are not popup menus, so a failed query here is no error and leaves hr alone.
    if (InterfacePtr<IPopupMenu> popup; SUCCEEDED(hr) && SUCCEEDED(popup.QueryFrom(made.Get()))) {
      hr = popup->SetOwner(parent);
    }
    if (SUCCEEDED(hr)) hr = component.QueryFrom(made.Get());
    // The parent is set before Configure, so the component already knows its container while it
    // reads its element.
    if (SUCCEEDED(hr)) hr = component->SetParent(parent);
    if (SUCCEEDED(hr)) hr = configurable.QueryFrom(made.Get());
    if (SUCCEEDED(hr)) hr = configurable->Configure(element);
    // The caller gets a reference only after full success; otherwise the local one is simply
    // dropped.
    if (SUCCEEDED(hr) && out) made.AddRefTo(out);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE BuildChildren(IComponentContainer* container, IKSOXmlElement* element,
                                          IUnknown** out) override {
    if (out) *out = nullptr;
    InterfacePtr<IComponentContainer> children;
    // An element that cannot hold children has nothing to build, which counts as success.
    if (FAILED(children.QueryFrom(element))) return S_OK;
    for (long index = 0; index < children->GetCount(); ++index) {
      InterfacePtr<IUnknown> child;
      InterfacePtr<IKSOXmlElement> childElement;
      InterfacePtr<IUnknown> built;
      if (SUCCEEDED(children->GetAt(index, child.Receive())) && SUCCEEDED(childElement.QueryFrom(child.Get()))) {
        // The result is ignored, so an unknown or failing child does not stop its siblings.
        Build(container, childElement.Get(), built.Receive());
      }
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE BuildChildrenWithSite(IComponentContainer*, IKSOXmlElement*, IKSOObjectFactory*) override {
    return E_NOTIMPL;
  }

 private:
  // A plain pointer without a reference, so the lock must outlive the builder.
  ILibraryLock* lock_;
  IUnknown* site_;  // not held: the host outlives the builder's use
  std::map<std::string, ControlCreator> creators_;
};
