/*
 * Runs a button that opens a popup window declared inside its own element. Configure creates the
 * window service and calls BuildContext, which finds the popup element, builds a context
 * component, puts the popup in it and adds the context to the button's element. A mouse release on
 * the button or an activation key then leads to OpenPopup, which passes the stored context to the
 * service. DetachContext undoes the addition at shutdown and before a rebuild.
 */
#include "controls/buttons/WindowButton.h"

#include <string>

#include "core/containers/ContainerChildren.h"
#include "core/attributes/ElementNames.h"
#include "core/components/SiteLookups.h"
#include "core/attributes/XmlElementBuilding.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/Plugin.h"

namespace {

// The first child element whose local name is "popupwindow".
InterfacePtr<IKSOXmlElement> FindPopupElement(IKSOXmlElement* element) {
  InterfacePtr<IComponentContainer> children;
  if (FAILED(children.QueryFrom(element))) return {};
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(children.Get())) {
    InterfacePtr<IKSOXmlElement> candidate;
    if (FAILED(candidate.QueryFrom(child.Get()))) continue;
    const std::string tag = ElementTypeName(candidate.Get());
    // Works with or without a prefix: in "x:popupwindow" the colon is at 1, so the text from 2 on
    // is compared. With no colon rfind gives npos, and npos + 1 wraps to 0, so the whole tag is
    // compared.
    if (tag.substr(tag.rfind(':') + 1) == "popupwindow") return candidate;
  }
  return {};
}

}  // namespace

WindowButton::WindowButton() {
  SetPrimaryImageAttribute("enabledimg", kRegisterImage, true);
}

void WindowButton::Shutdown() {
  DetachContext();
  windows_.Release();
  ImageButtonBase::Shutdown();
}

HRESULT WindowButton::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  ReadFocusable(element);
  ReadFocusRole(element);
  ReadEnabledTooltips(element);
  HRESULT hr = ImageButtonBase::Configure(element);
  if (FAILED(hr)) return hr;
  states_.Read(*this, element, "depressedimg", false);
  ReportUnimplementedAttribute(element, "style");
  windows_.Release();
  if (FAILED(CreateSiteObject(site(), CLSID_WindowButtonService, windows_.Receive()))) return E_FAIL;
  // Whatever goes wrong in BuildContext comes back as E_FAIL, so a button whose element has no
  // popup window fails to configure.
  return FAILED(BuildContext(element)) ? E_FAIL : S_OK;
}

HRESULT WindowButton::BuildContext(IKSOXmlElement* element) {
  DetachContext();
  const InterfacePtr<IKSOXmlElement> popup = FindPopupElement(element);
  if (!popup.IsSet()) return E_FAIL;
  InterfacePtr<IKSOXmlElement> contextElement;
  const std::string tag = std::string(kOstrelNamespace) + ":context";
  HRESULT hr = CreateXmlElement(site(), tag.c_str(), contextElement.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IComponentBuilder> builder;
  if (FAILED(hr = CreateSiteObject(site(), CLSID_ComponentBuilder, builder.Receive()))) return hr;
  InterfacePtr<IUnknown> context;
  if (FAILED(hr = builder->Build(nullptr, contextElement.Get(), context.Receive()))) return hr;
  InterfacePtr<IComponentContainer> holder;
  if (FAILED(hr = holder.QueryFrom(context.Get())) || FAILED(hr = holder->Append(popup.Get()))) return hr;
  InterfacePtr<IComponentContainer> siblings;
  if (FAILED(hr = siblings.QueryFrom(element)) || FAILED(hr = siblings->Append(context.Get()))) return hr;
  // Stored only after both appends succeed, so OpenPopup and DetachContext don't meet a half-built
  // context.
  context_ = context;
  contextOwner_ = siblings;
  return S_OK;
}

void WindowButton::DetachContext() {
  // The layout document may outlive the button (and the library that made
  // its popup), so the context leaves the element with the button.
  if (contextOwner_.IsSet() && context_.IsSet()) {
    InterfacePtr<IChildEnumerator> position;
    // Removal needs a position, so the context is looked up first. If the element no longer holds
    // it, nothing is removed and both references are still dropped.
    if (contextOwner_->Find(context_.Get(), position.Receive()) == S_OK) contextOwner_->RemoveAt(position.Get());
  }
  contextOwner_.Release();
  context_.Release();
}

HRESULT WindowButton::OpenPopup() {
  InterfacePtr<IContextWindowShow> show;
  if (!context_.IsSet() || FAILED(show.QueryFrom(windows_.Get()))) return E_FAIL;
  return show->ShowContext(context_.Get(), Identity());
}

HRESULT WindowButton::OnButtonUp(const MouseEvent* event) {
  const HRESULT hr = ImageButtonBase::OnButtonUp(event);
  if (FAILED(hr) || !event) return hr;
  // Tests the release point itself, not the hover state, so letting go outside opens nothing. The
  // result of OpenPopup is dropped and the release still counts as handled.
  if (ContainsPoint(POINT{event->x, event->y})) OpenPopup();
  return hr;
}

HRESULT WindowButton::OnKeyDown(const KeyEvent* key) {
  if (!key) return E_INVALIDARG;
  if (!IsActivationKey(*key)) return E_FAIL;
  ImageButtonBase::OnKeyDown(key);
  OpenPopup();
  return S_OK;
}

long* WindowButton::ImageField(const char* name) { return states_.Field(name); }

bool WindowButton::HoldsImage(long imageId) const {
  return states_.Holds(imageId) || ImageButtonBase::HoldsImage(imageId);
}

long* WindowButton::CurrentImageField() {
  long* field = &states_.enabled;
  // A held mouse press keeps the depressed image even when the pointer leaves, since the hover
  // state isn't asked for here.
  if (!IsEffectivelyEnabled()) {
    field = &states_.disabled;
  } else if (IsMousePressed() || (VisualComponent::HasFocus() && IsKeyPressed())) {
    field = &states_.depressed;
  } else if (IsMouseOver()) {
    field = &states_.mouseOver;
  }
  // An image that wasn't given (-1) falls back to the enabled one at this point.
  return *field == -1 ? &states_.enabled : field;
}

HRESULT WindowButton::DrawButton(IDrawingSurface* surface, const RECT& rect) {
  DrawImageAndLabel(surface, rect, CurrentImage(), POINT{0, 0}, kImageFills, -1);
  return S_OK;
}
