#pragma once
// The work every component of the extended library does on layout elements
// and on the components built from them. No state: everything is handed in.
// Outs carry a reference of their own; every reference taken on the way is
// given back before returning.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/ObjectFactory.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/XmlElement.h"

// The first child of `element` whose local name equals `name` in any case;
// a prefix is cut only when it is exactly the framework's namespace URI.
// With `deeper` each child's subtree is searched before its next sibling.
// E_INVALIDARG for a missing argument or an empty name, E_FAIL when none.
HRESULT FindChildElement(IKSOXmlElement* element, const char* name, bool deeper, IKSOXmlElement** out);

// Hands each child of a component or element (through its child
// collection) to `visit` in order; `visit` returns false to stop.
void ForEachChild(IUnknown* parent, const std::function<bool(IUnknown* child)>& visit);

// Hands each child element of `element` in document order to `visit` with
// the name it is compared by (its local name when the prefix is the
// framework's namespace, else the whole tag); `visit` returns false to stop.
void ForEachChildElement(IKSOXmlElement* element,
                         const std::function<bool(IKSOXmlElement* child, const std::string& name)>& visit);

// The first component below `root` (never root itself) whose element's
// `attribute` equals `value` in any case; a child's descendants are tested
// before the child. E_FAIL when none.
HRESULT FindDescendantByAttribute(const char* attribute, const char* value, IUnknown* root,
                                  IOstrelComponent** out);

// Builds the layout definition `name` of `document` into `parent` through
// the host's layout factory and component builder. With `window` the new
// component's window object is handed out through it; `out` (optional)
// receives the component.
HRESULT BuildLayoutDefinition(IKSOObjectFactory* factory, IUnknown* document, const char* name,
                              IComponentContainer* parent, IUnknown** window, IUnknown** out);

// A new element of the template's tag with the template's attributes, those
// of `entry` standing where both have one, and the template's two links.
// Children are not copied. E_FAIL when no element can be made.
HRESULT CreateMergedElement(IKSOObjectFactory* factory, IKSOXmlElement* templateElement, IKSOXmlElement* entry,
                            IKSOXmlElement** out);

// Hides every child of `container` and hands it to the host's disposal
// list: list A (which takes a child out at once) when `listB` is false, so
// each pass takes the first child anew; list B walks the children in turn.
// The result is that of obtaining the list.
HRESULT DisposeChildren(IKSOObjectFactory* factory, IComponentContainer* container, bool listB);

// The child elements of `element` in order, each with the name children are
// compared by (the local name when the prefix is the framework's URI).
struct NamedChildElement {
  std::string name;
  InterfacePtr<IKSOXmlElement> element;
};
std::vector<NamedChildElement> ChildElementsOf(IKSOXmlElement* element);

// The document the element belongs to: the first owner up the chain that is
// no element. E_FAIL when there is none.
HRESULT GetElementDocument(IKSOXmlElement* element, IUnknown** document);

// Builds the element's component into `parent` through the host's component
// builder; `out` (optional) receives it.
HRESULT BuildElement(IKSOObjectFactory* factory, IKSOXmlElement* element, IComponentContainer* parent, IUnknown** out);
