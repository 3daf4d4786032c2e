/*
 * Build checks its arguments, hands the work to BuildOne and logs the result; BuildChildren calls
 * Build for each child element, so children are logged too. BuildOne takes a component through
 * creation, site, parent and configuration, and stops at the first step that fails.
 */
#include "TableComponentBuilder.h"

#include <cstdio>

#include "core/attributes/ElementNames.h"
#include "core/containers/ContainerChildren.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/XmlConfigurable.h"

namespace testsupport {

HRESULT TableComponentBuilder::Build(IComponentContainer* parent, IKSOXmlElement* element, IUnknown** out) {
  if (!element) return E_INVALIDARG;
  if (out) *out = nullptr;
  InterfacePtr<IUnknown> component;
  const HRESULT hr = BuildOne(parent, element, component);
  char line[160];
  std::snprintf(line, sizeof line, "%s: %08lx", FrameworkLocalName(element).c_str(), static_cast<unsigned long>(hr));
  // Logged after the build, so elements built from within a component's Configure come before it
  // in the log. A failed build is logged too: an unknown "box" gives "box: 80004005".
  calls.push_back(line);
  if (SUCCEEDED(hr) && out) component.CopyTo(out);
  return hr;
}

HRESULT TableComponentBuilder::BuildChildren(IComponentContainer* container, IKSOXmlElement* element,
                                             IUnknown** out) {
  if (!container || !element) return E_INVALIDARG;
  InterfacePtr<IComponentContainer> children;
  HRESULT result = S_OK;
  if (SUCCEEDED(children.QueryFrom(element))) {
    for (const InterfacePtr<IUnknown>& child : ChildrenOf(children.Get())) {
      InterfacePtr<IKSOXmlElement> childElement;
      // Children that are not elements are passed over without a log line.
      if (FAILED(childElement.QueryFrom(child.Get()))) continue;
      const HRESULT hr = Build(container, childElement.Get(), nullptr);
      // Keeps the first failure but goes on: if the second of three children fails, the third is
      // still built and the second's result is returned.
      if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    }
  }
  // The container is handed back with a reference of its own, even when a child failed.
  if (out) {
    *out = container;
    container->AddRef();
  }
  return result;
}

HRESULT TableComponentBuilder::BuildOne(IComponentContainer* parent, IKSOXmlElement* element,
                                        InterfacePtr<IUnknown>& component) {
  const auto creator = creators_.find(FrameworkLocalName(element));
  if (creator == creators_.end()) return E_FAIL;
  HRESULT hr = creator->second(nullptr, component.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<ISiteInit> siteInit;
  if (SUCCEEDED(siteInit.QueryFrom(component.Get())) && FAILED(hr = siteInit->SetSite(site_.Get()))) return hr;
  InterfacePtr<IOstrelComponent> placed;
  if (parent) {
    // A component without IOstrelComponent cannot be told its parent, so the parent is asked to
    // append it.
    hr = SUCCEEDED(placed.QueryFrom(component.Get())) ? placed->SetParent(parent) : parent->Append(component.Get());
    if (FAILED(hr)) return hr;
  }
  InterfacePtr<IXmlConfigurable> configurable;
  if (SUCCEEDED(configurable.QueryFrom(component.Get())) && FAILED(hr = configurable->Configure(element))) {
    if (placed.IsSet()) placed->SetParent(nullptr);
    return hr;
  }
  // Reached only after every step succeeded, so an element is never tied to a component that
  // failed.
  element->SetComponent(component.Get());
  return S_OK;
}

}  // namespace testsupport
