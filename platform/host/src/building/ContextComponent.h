#pragma once
// The host's "context" component: a window button builds one and puts the
// element of its nested "popupwindow" into it. The first time the button
// asks, the context builds that window under the root container; then each
// press places the window's top-left corner below the button and shows it,
// owned by the button's window (OpenPopups), or closes it when it is open.
#include <string>

#include "ComSupport.h"
#include "core/containers/ChildCollection.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/XmlConfigurable.h"

// Whether a tag names the host's "context" element.
bool IsContextTag(const std::string& tag);

// The host's own face of a context, for the window-button service.
OSTREL_GUID(IID_IHostContext, 0x3C1E7B52, 0x94D0, 0x4F3A, 0xB6, 0x21, 0x7E, 0x58, 0x0A, 0xC4, 0x19, 0xD3);
struct IHostContext : IUnknown {
  // E_FAIL when the context holds no "popupwindow" element or its window
  // cannot be built.
  virtual HRESULT STDMETHODCALLTYPE ShowBelow(IUnknown* button) = 0;
};
OSTREL_INTERFACE_ID(IHostContext, IID_IHostContext);

class ContextComponent final : public MultiInterfaceObject<IXmlConfigurable, IHostContext> {
 public:
  ContextComponent() : elements_(static_cast<AggregatableObject*>(this)) {}

  // Where the popup window is built (neither is held: the host outlives its
  // components).
  void Bind(IComponentBuilder* builder, IComponentContainer* root) {
    builder_ = builder;
    root_ = root;
  }

  // Its elements are answered as IComponentContainer.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;

  // Keeps the element; the popup comes with the elements added later.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE GetElement(IKSOXmlElement** element) override;

  HRESULT STDMETHODCALLTYPE ShowBelow(IUnknown* button) override;

  IUnknown* Window() const { return window_.Get(); }

 private:
  // The first "popupwindow" element among the held elements, or null.
  InterfacePtr<IKSOXmlElement> PopupElement();

  ChildCollection elements_;
  InterfacePtr<IKSOXmlElement> element_;
  InterfacePtr<IUnknown> window_;
  IComponentBuilder* builder_ = nullptr;
  IComponentContainer* root_ = nullptr;
};
