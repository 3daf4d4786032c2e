/*
 * Helpers for walking layout elements and for building, merging and disposing components. The
 * walks go through IComponentContainer and its enumerator, and those over elements pass by
 * children that are not XML elements. Names are compared without the framework's namespace and
 * without case. The building functions fetch their services from the object factory on each call,
 * and results handed out through a pointer belong to the caller.
 */
#include "excomponents/elements/ElementHelpers.h"

#include <cstring>
#include <string>

#include "core/attributes/AttributeValues.h"
#include "core/attributes/ElementNames.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/ComponentList.h"
#include "interfaces/LayoutFactoryFaces.h"
#include "interfaces/Plugin.h"

namespace {

template <class Interface>
HRESULT CreateService(IKSOObjectFactory* factory, REFCLSID clsid, InterfacePtr<Interface>* out) {
  // A null factory is caught here, so the building functions pass theirs on untested.
  if (!factory) return E_INVALIDARG;
  InterfacePtr<IUnknown> object;
  const HRESULT hr = factory->CreateInstance(clsid, object.Receive());
  if (FAILED(hr)) return hr;
  return out->QueryFrom(object.Get());
}

bool EqualsNoCase(const std::string& a, const char* b) { return _stricmp(a.c_str(), b) == 0; }

// The name a child is compared by: the tag without the framework's own
// namespace URI; any other prefix stays part of the name.
std::string ComparedName(const std::string& tag) {
  // The last colon is the separator, because a namespace URI may hold colons itself. With the
  // framework's URI in front, "URI:gridrow" is compared as "gridrow"; with a foreign one the whole
  // tag is compared.
  const size_t colon = tag.rfind(':');
  if (colon != std::string::npos && tag.compare(0, colon, kOstrelNamespace) == 0 &&
      colon == std::strlen(kOstrelNamespace)) {
    return tag.substr(colon + 1);
  }
  return tag;
}

}  // namespace

// Returns the first match in document order. With deeper set, a child is tested before its own
// descendants, and these before the next sibling.
HRESULT FindChildElement(IKSOXmlElement* element, const char* name, bool deeper, IKSOXmlElement** out) {
  if (!element || !name || !*name || !out) return E_INVALIDARG;
  InterfacePtr<IComponentContainer> children;
  if (FAILED(children.QueryFrom(element))) return E_FAIL;
  const long count = children->GetCount();
  InterfacePtr<IChildEnumerator> position;
  if (FAILED(children->EnumerateFromFirst(position.Receive())) || !position.IsSet()) return E_FAIL;
  for (long i = 0; i < count; ++i, position->Next()) {
    InterfacePtr<IUnknown> child;
    InterfacePtr<IKSOXmlElement> childElement;
    // The loop's own step still runs position->Next(), so a skipped child does not hold the walk
    // up.
    if (FAILED(position->GetCurrent(child.Receive())) || FAILED(childElement.QueryFrom(child.Get()))) continue;
    if (EqualsNoCase(ComparedName(ElementTypeName(childElement.Get())), name)) {
      childElement.CopyTo(out);
      return S_OK;
    }
    if (deeper && SUCCEEDED(FindChildElement(childElement.Get(), name, true, out))) return S_OK;
  }
  return E_FAIL;
}

// Calls visit for the children in order until it returns false. The child is held for the length
// of the call, so a visitor that keeps it must take its own reference. A null parent or one
// without children is a walk of no steps, which is why callers need not test for it.
void ForEachChild(IUnknown* parent, const std::function<bool(IUnknown* child)>& visit) {
  InterfacePtr<IComponentContainer> children;
  if (!parent || FAILED(children.QueryFrom(parent))) return;
  // Taken before the first visit: children added during the walk do not lengthen it.
  const long count = children->GetCount();
  InterfacePtr<IChildEnumerator> position;
  if (FAILED(children->EnumerateFromFirst(position.Receive())) || !position.IsSet()) return;
  for (long i = 0; i < count; ++i, position->Next()) {
    InterfacePtr<IUnknown> child;
    if (SUCCEEDED(position->GetCurrent(child.Receive())) && !visit(child.Get())) return;
  }
}

void ForEachChildElement(IKSOXmlElement* element,
                         const std::function<bool(IKSOXmlElement* child, const std::string& name)>& visit) {
  ForEachChild(element, [&](IUnknown* child) {
    InterfacePtr<IKSOXmlElement> childElement;
    // True here means go on with the next child; it does not count as a visit.
    if (FAILED(childElement.QueryFrom(child))) return true;
    return visit(childElement.Get(), ComparedName(ElementTypeName(childElement.Get())));
  });
}

// Finds the component whose layout element has the attribute with this value, compared without
// case. The root itself is not tested, and a null value matches nothing. out may be null when just
// the presence matters.
HRESULT FindDescendantByAttribute(const char* attribute, const char* value, IUnknown* root,
                                  IOstrelComponent** out) {
  InterfacePtr<IComponentContainer> children;
  if (!root || FAILED(children.QueryFrom(root))) return E_FAIL;
  const long count = children->GetCount();
  InterfacePtr<IChildEnumerator> position;
  if (FAILED(children->EnumerateFromFirst(position.Receive())) || !position.IsSet()) return E_FAIL;
  for (long i = 0; i < count; ++i, position->Next()) {
    InterfacePtr<IUnknown> child;
    if (FAILED(position->GetCurrent(child.Receive()))) continue;
    // Descendants come before the child itself, so of two nested matches the inner one is
    // returned.
    if (SUCCEEDED(FindDescendantByAttribute(attribute, value, child.Get(), out))) return S_OK;
    InterfacePtr<IOstrelComponent> component;
    InterfacePtr<IKSOXmlElement> element;
    ShortString text;
    if (SUCCEEDED(component.QueryFrom(child.Get())) && SUCCEEDED(GetComponentElement(child.Get(), element.Receive())) &&
        SUCCEEDED(GetAttributeString(element.Get(), attribute, text)) && value &&
        _stricmp(text.c_str(), value) == 0) {
      if (out) component.CopyTo(out);
      return S_OK;
    }
  }
  return E_FAIL;
}

// Looks a layout up by name in the document and builds it under parent. Both window and out are
// optional.
HRESULT BuildLayoutDefinition(IKSOObjectFactory* factory, IUnknown* document, const char* name,
                              IComponentContainer* parent, IUnknown** window, IUnknown** out) {
  InterfacePtr<ILayoutFactory> layouts;
  HRESULT hr = CreateService(factory, CLSID_LayoutFactory, &layouts);
  if (FAILED(hr)) return hr;
  InterfacePtr<IComponentBuilder> builder;
  if (FAILED(hr = CreateService(factory, CLSID_ComponentBuilder, &builder))) return hr;
  InterfacePtr<IKSOXmlElement> definition;
  if (FAILED(hr = layouts->FindLayout(document, name, definition.Receive()))) return hr;
  InterfacePtr<IUnknown> component;
  if (FAILED(hr = builder->Build(parent, definition.Get(), component.Receive()))) return hr;
  // From here hr speaks for the window alone. The built component is handed out even when the
  // window cannot be had, so a caller must release out on that failure too.
  hr = S_OK;
  if (window) {
    InterfacePtr<ILayoutWindow> layoutWindow;
    hr = layoutWindow.QueryFrom(component.Get());
    if (SUCCEEDED(hr)) hr = layoutWindow->GetWindowObject(window);
  }
  if (out) component.CopyTo(out);
  return hr;
}

// Makes a new element with the template's tag and the attributes of both. Whatever *out holds on
// entry is released, so the caller must start it as null or as a reference it gives up.
HRESULT CreateMergedElement(IKSOObjectFactory* factory, IKSOXmlElement* templateElement, IKSOXmlElement* entry,
                            IKSOXmlElement** out) {
  if (!out) return E_INVALIDARG;
  if (*out) {
    (*out)->Release();
    *out = nullptr;
  }
  if (!factory || !templateElement) return E_FAIL;
  InterfacePtr<IUnknown> made;
  InterfacePtr<IKSOXmlElement> merged;
  if (FAILED(factory->CreateInstance(IID_IKSOXmlElement, made.Receive())) || FAILED(merged.QueryFrom(made.Get())) ||
      FAILED(merged->SetTagName(ElementTypeName(templateElement).c_str()))) {
    return E_FAIL;
  }
  // The template goes first, so that the entry's attributes are the last to be written. A null
  // entry yields a plain copy of the template's attributes.
  merged->CopyAttributesFrom(templateElement);
  if (entry) merged->CopyAttributesFrom(entry);
  InterfacePtr<IUnknown> link;
  // The new element hangs in no tree of its own. Its owner link lets GetElementDocument climb from
  // it to the template's document.
  if (SUCCEEDED(templateElement->GetOwner(link.Receive())) && link.IsSet()) merged->SetOwner(link.Get());
  link.Release();
  if (SUCCEEDED(templateElement->GetSecondLink(link.Receive())) && link.IsSet()) merged->SetSecondLink(link.Get());
  merged.CopyTo(out);
  return S_OK;
}

// Hides the container's components and gives them to one of two disposal lists. The result tells
// whether the service could be created; a null or unreadable container still counts as success.
HRESULT DisposeChildren(IKSOObjectFactory* factory, IComponentContainer* container, bool listB) {
  if (!factory) return E_INVALIDARG;
  InterfacePtr<IUnknown> service;
  const HRESULT obtained = factory->CreateInstance(listB ? CLSID_ComponentListB : CLSID_ComponentListA, service.Receive());
  if (FAILED(obtained)) return obtained;
  InterfacePtr<IComponentList> list;
  InterfacePtr<IChildEnumerator> position;
  if (FAILED(list.QueryFrom(service.Get())) || !container ||
      FAILED(container->EnumerateFromFirst(position.Receive())) || !position.IsSet()) {
    return obtained;
  }
  // Fixed before the loop, because with list A the container shrinks while it runs.
  const long count = container->GetCount();
  for (long i = 0; i < count; ++i) {
    // List A takes each child out at once: the first child is a new one on
    // every pass.
    if (!listB) position->MoveFirst();
    InterfacePtr<IUnknown> child;
    InterfacePtr<IOstrelComponent> component;
    if (SUCCEEDED(position->GetCurrent(child.Receive())) && SUCCEEDED(component.QueryFrom(child.Get()))) {
      // Hidden before it is handed over, since after Dispose the list decides over the component.
      component->SetVisible(FALSE);
      list->Dispose(component.Get());
    }
    if (listB) position->Next();
  }
  return obtained;
}

// Gives a snapshot with its own references, so the caller may change the element while going
// through the result.
std::vector<NamedChildElement> ChildElementsOf(IKSOXmlElement* element) {
  std::vector<NamedChildElement> found;
  ForEachChildElement(element, [&](IKSOXmlElement* child, const std::string& name) {
    found.push_back({name, InterfacePtr<IKSOXmlElement>(child)});
    return true;
  });
  return found;
}

// Climbs the owner links until an owner is no XML element; that one is the document. From a column
// element the path may run over its grid element and the layout root. An element whose chain ends
// without such an owner gives E_FAIL.
HRESULT GetElementDocument(IKSOXmlElement* element, IUnknown** document) {
  if (!element || !document) return E_INVALIDARG;
  InterfacePtr<IKSOXmlElement> at(element);
  for (;;) {
    InterfacePtr<IUnknown> owner;
    if (FAILED(at->GetOwner(owner.Receive())) || !owner.IsSet()) return E_FAIL;
    InterfacePtr<IKSOXmlElement> parent;
    if (FAILED(parent.QueryFrom(owner.Get()))) return owner.CopyTo(document);
    at = parent;
  }
}

// Unlike BuildLayoutDefinition this takes the element as given, with no lookup by name. With a
// null out, the reference held here is dropped on return.
HRESULT BuildElement(IKSOObjectFactory* factory, IKSOXmlElement* element, IComponentContainer* parent, IUnknown** out) {
  InterfacePtr<IComponentBuilder> builder;
  HRESULT hr = CreateService(factory, CLSID_ComponentBuilder, &builder);
  if (FAILED(hr)) return hr;
  InterfacePtr<IUnknown> component;
  if (FAILED(hr = builder->Build(parent, element, component.Receive()))) return hr;
  if (out) component.CopyTo(out);
  return S_OK;
}
