#pragma once
// Building components from layout elements, and what built windows answer.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/XmlElement.h"

struct IComponentContainer;

OSTREL_GUID(CLSID_ComponentBuilder, 0xDE850FE4, 0xDE7D, 0x11D3, 0x94, 0xFE, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);
OSTREL_GUID(IID_IComponentBuilder, 0xDE850FE0, 0xDE7D, 0x11D3, 0x94, 0xFE, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);
OSTREL_GUID(IID_ILayoutWindow, 0xC473A5E7, 0x8F7E, 0x4A09, 0x9C, 0x9F, 0xD5, 0x0F, 0x87, 0xD1, 0x22, 0x11);
OSTREL_GUID(IID_IWindowCreationHook, 0x9783A84F, 0x44DC, 0x4C4A, 0x97, 0x1F, 0xEE, 0x23, 0x31, 0xFF, 0x51, 0x17);

struct IComponentBuilder : IUnknown {
  // 3: as Build, placing the component before `insertBefore` in the parent.
  virtual HRESULT STDMETHODCALLTYPE BuildBefore(IUnknown* insertBefore, IComponentContainer* parent,
                                                IKSOXmlElement* element, IUnknown** component) = 0;
  // 4: builds the element's component (and, through its configuration, its
  // children) as a child of the parent; the component, AddRef'd.
  virtual HRESULT STDMETHODCALLTYPE Build(IComponentContainer* parent, IKSOXmlElement* element,
                                          IUnknown** component) = 0;
  // 5: builds each child element of `element` into the container; the result
  // object is the container.
  virtual HRESULT STDMETHODCALLTYPE BuildChildren(IComponentContainer* container, IKSOXmlElement* element,
                                                  IUnknown** result) = 0;
  // 6: as BuildChildren, siting the children with the given factory.
  virtual HRESULT STDMETHODCALLTYPE BuildChildrenWithSite(IComponentContainer* parent, IKSOXmlElement* element,
                                                          IKSOObjectFactory* site) = 0;
};

// Answered by a window built from a layout definition.
struct ILayoutWindow : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }  // 3: no operation
  virtual HRESULT STDMETHODCALLTYPE Reserved4() { return E_NOTIMPL; }  // 4: no operation
  virtual HRESULT STDMETHODCALLTYPE Reserved5() { return E_NOTIMPL; }  // 5: no operation
  // 6: the window's own object (its IWindow), whose slot 9 shows it.
  virtual HRESULT STDMETHODCALLTYPE GetWindowObject(IUnknown** window) = 0;
};

// Answered by actors that prepare a window before it is configured.
struct IWindowCreationHook : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Prepare(IUnknown* window, IKSOXmlElement* element) = 0;  // 3
};
OSTREL_INTERFACE_ID(IComponentBuilder, IID_IComponentBuilder);
OSTREL_INTERFACE_ID(ILayoutWindow, IID_ILayoutWindow);
OSTREL_INTERFACE_ID(IWindowCreationHook, IID_IWindowCreationHook);
