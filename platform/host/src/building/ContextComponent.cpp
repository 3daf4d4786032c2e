#include "building/ContextComponent.h"

#include "LayoutNode.h"
#include "core/containers/ContainerChildren.h"
#include "core/attributes/ElementNames.h"
#include "core/windows/HostWindow.h"
#include "interfaces/WindowFace.h"
#include "core/com/FaceOf.h"

bool IsContextTag(const std::string& tag) { return LocalName(tag) == "context"; }

HRESULT ContextComponent::InnerQueryInterface(REFIID iid, void** out) {
  if (out != nullptr && IsEqualIID(iid, IID_IComponentContainer)) {
    return Answer(static_cast<IComponentContainer*>(&elements_), out);
  }
  return MultiInterfaceObject::InnerQueryInterface(iid, out);
}

void ContextComponent::Shutdown() {
  elements_.RemoveAll();
  window_.Release();
}

HRESULT ContextComponent::Configure(IKSOXmlElement* element) {
  if (element == nullptr) return E_INVALIDARG;
  element_ = InterfacePtr<IKSOXmlElement>(element);
  return S_OK;
}

HRESULT ContextComponent::GetElement(IKSOXmlElement** element) {
  if (element == nullptr) return E_INVALIDARG;
  return element_.IsSet() ? element_.CopyTo(element) : E_FAIL;
}

InterfacePtr<IKSOXmlElement> ContextComponent::PopupElement() {
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(&elements_)) {
    InterfacePtr<IKSOXmlElement> element;
    if (SUCCEEDED(element.QueryFrom(child.Get())) && LocalName(ElementTypeName(element.Get())) == "popupwindow") {
      return element;
    }
  }
  return {};
}

HRESULT ContextComponent::ShowBelow(IUnknown* button) {
  if (button == nullptr) return E_INVALIDARG;
  if (!window_.IsSet()) {
    const InterfacePtr<IKSOXmlElement> popup = PopupElement();
    if (!popup.IsSet() || builder_ == nullptr || root_ == nullptr) return E_FAIL;
    HRESULT hr = builder_->Build(root_, popup.Get(), window_.Receive());
    if (FAILED(hr)) return hr;
  }
  InterfacePtr<IWindow> window;
  HRESULT hr = window.QueryFrom(window_.Get());
  if (FAILED(hr)) return hr;

  POINT below{};
  const auto placed = FaceOf<IOstrelComponent>(button);
  SIZE size{};
  const HWND native = NativeWindowOf(window_.Get());
  if (native && placed.IsSet() && SUCCEEDED(placed->GetSize(&size)) &&
      SUCCEEDED(GetComponentScreenOrigin(button, &below))) {
    SetWindowPos(native, HWND_TOP, below.x, below.y + size.cy, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return window->Show(SW_SHOWNORMAL);
}
