/*
 * Builds a popup window on demand and toggles it below a button. Configure keeps the context's own
 * element, while the elements added later through the IComponentContainer face land in elements_.
 * ShowBelow searches those for the popup and has builder_ build it into window_, which later
 * presses reuse. Bind must come before the first ShowBelow, since the build needs both the builder
 * and the root.
 */
#include "building/ContextComponent.h"

#include "LayoutNode.h"
#include "core/containers/ContainerChildren.h"
#include "core/attributes/ElementNames.h"
#include "core/windows/HostWindow.h"
#include "interfaces/WindowFace.h"
#include "core/com/FaceOf.h"
#include "core/windows/ComponentPlacement.h"
#include "routing/OpenPopups.h"

bool IsContextTag(const std::string& tag) { return LocalName(tag) == "context"; }

// The child collection is a member and not a base class, so its container face is answered here
// before the base looks up the rest.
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

// Fails with E_FAIL until Configure has supplied an element.
HRESULT ContextComponent::GetElement(IKSOXmlElement** element) {
  if (element == nullptr) return E_INVALIDARG;
  return element_.IsSet() ? element_.CopyTo(element) : E_FAIL;
}

// Children that are not XML elements fail the query and are passed over; the name is compared
// without its prefix.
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
    // Returning E_FAIL here leaves window_ unset, so a later press tries again once the element or
    // the binding is there.
    const InterfacePtr<IKSOXmlElement> popup = PopupElement();
    if (!popup.IsSet() || builder_ == nullptr || root_ == nullptr) return E_FAIL;
    HRESULT hr = builder_->Build(root_, popup.Get(), window_.Receive());
    if (FAILED(hr)) return hr;
    // A window shows as it is built; the popup shows below, unactivated.
    if (const HWND built = NativeWindowOf(window_.Get())) ShowWindow(built, SW_HIDE);
  }
  InterfacePtr<IWindow> window;
  HRESULT hr = window.QueryFrom(window_.Get());
  if (FAILED(hr)) return hr;

  const HWND native = NativeWindowOf(window_.Get());
  OpenPopups& popups = OpenPopups::Instance();
  // A second press of the button closes what the first opened.
  if (native && popups.IsOpen(native) && IsWindowVisible(native)) {
    popups.Close(native);
    return S_OK;
  }
  HWND host = nullptr;
  RECT bounds{};
  // With no native window or no place found for the button there is nothing to align to, so the
  // window just shows itself through IWindow.
  if (!native || !LocateInHostWindow(button, &host, &bounds)) return window->Show(SW_SHOWNORMAL);
  // The two points are the corners of the rectangle, moved from the host window's coordinates to
  // the screen's. With the host's client origin at (100, 200), a button with left 10 and bottom 30
  // puts the popup at (110, 230).
  MapWindowPoints(host, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
  SetWindowPos(native, HWND_TOP, bounds.left, bounds.bottom, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  // Like a drop-down list it leaves the activation (and the keys) with
  // the button's window; the window component hears the showing.
  const HWND owner = GetAncestor(host, GA_ROOT);
  if (GetActiveWindow() != owner) SetActiveWindow(owner);
  popups.Open(native, owner, bounds);
  return S_OK;
}
