/*
 * Carries the state that components share: the site and the services obtained from it, the
 * configured element, the parent link, and the visible and enabled bits. SetSite has to come
 * first, because the services and the id are obtained there; Configure then supplies the element
 * that later attribute reads fall back on. Each component keeps its own bit and an inherited bit
 * for both states, and a change in the combined result travels down through the children. Calls to
 * services and parents pass Identity, so an aggregate acts as one object.
 */
#include "core/components/ComponentObject.h"

#include <string>

#include "core/components/SiteLookups.h"
#include "core/containers/ContainerChildren.h"
#include "core/text/SystemText.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/HostServices.h"
#include "interfaces/ProductServices.h"
#include "interfaces/WindowFace.h"

namespace {

// The object's answer to the interface, or an empty holder.
template <class Interface>
InterfacePtr<Interface> Query(IUnknown* object) {
  InterfacePtr<Interface> face;
  if (object) face.QueryFrom(object);
  return face;
}

}  // namespace

// An absent element, name or buffer gives an empty string, so a report merely loses its leading
// type name.
std::string ComponentObject::ElementTypeName(IKSOXmlElement* element) {
  InterfacePtr<IKSOBuffer> name;
  if (!element || FAILED(element->GetTagName(name.Receive())) || !name.IsSet() || !name->GetBuffer()) return {};
  return reinterpret_cast<const char*>(name->GetBuffer());
}

// A null element means the one kept by Configure.
AttributeReader ComponentObject::GetAttributeReader(IKSOXmlElement* element) {
  return AttributeReader(element ? element : element_.Get(), site_.Get());
}

HRESULT ComponentObject::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IOstrelComponentEx)) return Answer(static_cast<IOstrelComponent*>(this), out);
  return MultiInterfaceObject::InnerQueryInterface(iid, out);
}

// Once the holders are empty, the paint, capture and geometry methods succeed without doing
// anything, since they test their holder first. Late calls during teardown therefore have no
// effect.
void ComponentObject::Shutdown() {
  capture_.Release();
  geometry_.Release();
  paint_.Release();
  element_.Release();
  site_.Release();
}

// The outer object when aggregated, so that a service or parent is handed the whole object and not
// this inner part of it.
IUnknown* ComponentObject::Identity() {
  return Outer() ? Outer() : static_cast<AggregatableObject*>(this);
}

// A hidden component has nothing on screen to repaint, so the request succeeds without reaching
// the service.
HRESULT ComponentObject::Invalidate(long flag) {
  if (!IsShown() || !paint_.IsSet()) return S_OK;
  return paint_->Invalidate(Identity(), flag);
}

HRESULT ComponentObject::Validate(long flag) {
  if (!IsShown() || !paint_.IsSet()) return S_OK;
  return paint_->Validate(Identity(), flag);
}

HRESULT ComponentObject::CreateChildren(IKSOXmlElement* element, long option) {
  return BuildChildren(element, option, false);
}

HRESULT ComponentObject::CreateChildrenAlternate(IKSOXmlElement* element, long option) {
  return BuildChildren(element, option, true);
}

HRESULT ComponentObject::BuildChildren(IKSOXmlElement* element, long option, bool alternate) {
  InterfacePtr<IComponentBuilder> builder;
  HRESULT hr = CreateSiteObject(site_.Get(), CLSID_ComponentBuilder, builder.Receive());
  if (FAILED(hr)) return hr;
  if (!builder.IsSet()) return E_FAIL;
  InterfacePtr<IComponentContainer> container;
  // Asked through Identity, so in an aggregate the outer object may be the one that supplies the
  // container.
  hr = container.QueryFrom(Identity());
  if (FAILED(hr)) return hr;
  InterfacePtr<IUnknown> built;
  hr = alternate ? builder->Build(container.Get(), element, built.Receive())
                 : builder->BuildChildren(container.Get(), element, built.Receive());
  // With option 0 the built object is dropped here and need not offer a window. Any other value
  // requires ILayoutWindow and IWindow further down, and a missing one fails the call although the
  // children are already built.
  if (FAILED(hr) || option == 0) return hr;
  // The option shows the built window (its window object's Show).
  InterfacePtr<ILayoutWindow> layoutWindow;
  hr = layoutWindow.QueryFrom(built.Get());
  if (FAILED(hr)) return hr;
  InterfacePtr<IUnknown> windowObject;
  hr = layoutWindow->GetWindowObject(windowObject.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IWindow> window;
  hr = window.QueryFrom(windowObject.Get());
  if (FAILED(hr)) return hr;
  return window->Show(static_cast<int>(option));
}

HRESULT ComponentObject::GetParent(IComponentContainer** parent) { return parent_.CopyTo(parent); }

HRESULT ComponentObject::SetParent(IComponentContainer* parent) {
  if (parent == parent_.Get()) return S_OK;
  // Leaving the old parent may drop the last reference to this object, which still has to join the
  // new parent and update its bits.
  const InterfacePtr<IUnknown> keepAlive(Identity());
  parent_.Leave(Identity(), ParentLink::Unlink::kAfterRemoval);
  // A failed join is returned only at the end: the inherited bits are still brought in line with
  // whatever parent the link now holds.
  const HRESULT hr = parent ? parent_.Join(Identity(), parent) : S_OK;
  // The inherited bits follow the new parent (or none). They change through
  // the same road as the parent's own notifications, so descendants of a
  // component moved under a hidden or disabled parent learn it too.
  const auto parentComponent = Query<IOstrelComponent>(parent_.Get());
  // A parent that is absent, or is no IOstrelComponent, counts as shown and enabled, so it never
  // holds its children back.
  SetParentVisible(parentComponent.IsSet() ? parentComponent->IsShown() : TRUE);
  SetParentEnabled(parentComponent.IsSet() ? parentComponent->IsEffectivelyEnabled() : TRUE);
  OnParentChanged();
  return hr;
}

// Sets the component's own bit. IsShown also depends on the inherited bit, so a change here need
// not alter what is on screen; repainting and telling the children happen only when it does.
HRESULT ComponentObject::SetVisible(BOOL visible) {
  const bool on = visible != FALSE;
  // No change answers S_FALSE when already visible but S_OK when already hidden.
  if (IsVisible() == on) return on ? S_FALSE : S_OK;
  const BOOL wasShown = IsShown();
  flags_ = on ? flags_ | kVisible : flags_ & ~kVisible;
  if (IsShown() != wasShown) {
    // Straight to the service: a component that was just hidden is no longer
    // shown, yet its old place must be repainted.
    if (paint_.IsSet()) paint_->Invalidate(Identity(), 0);
    PropagateShown(IsShown());
  }
  // Runs for each change of the own bit, even when the parent keeps the component hidden.
  return OnVisibleSet(visible);
}

HRESULT ComponentObject::SetParentVisible(BOOL visible) {
  ChangeShownBit(kVisibleByParent, visible);
  return S_OK;
}

// Returns true only if flipping the bit changed the combined state; otherwise the children already
// have the right value and are not told.
bool ComponentObject::ChangeShownBit(ULONG bit, BOOL on) {
  const BOOL wasShown = IsShown();
  flags_ = on ? flags_ | bit : flags_ & ~bit;
  if (IsShown() == wasShown) return false;
  PropagateShown(IsShown());
  return true;
}

// Each child's SetParentVisible comes back here through ChangeShownBit, which carries the change
// down the tree. A branch stops at a child whose own state does not change, such as one that is
// hidden itself.
void ComponentObject::PropagateShown(BOOL shown) {
  const auto container = Query<IComponentContainer>(Identity());
  auto tellChildren = [&] {
    ForEachChildAs<IInheritedState>(container.Get(), [shown](IInheritedState* child) { child->SetParentVisible(shown); });
  };
  // When showing, the children are brought up to date before the component's own hook; when
  // hiding, the hook runs first. Children thus change state while their parent is still, or
  // already, hidden.
  if (shown) {
    tellChildren();
    OnShownChanged(TRUE);
  } else {
    OnShownChanged(FALSE);
    tellChildren();
  }
}

HRESULT ComponentObject::SetEnabled(BOOL enabled) {
  const bool on = enabled != FALSE;
  if (IsEnabled() == on) return on ? S_FALSE : S_OK;
  ChangeEnabledBit(kEnabled, enabled);
  return OnEnabledSet(enabled);
}

HRESULT ComponentObject::SetParentEnabled(BOOL enabled) {
  ChangeEnabledBit(kEnabledByParent, enabled);
  return S_OK;
}

// Shared by the own and the inherited bit. Clearing kEnabled while kEnabledByParent is already
// clear leaves the result disabled, so nothing is propagated.
void ComponentObject::ChangeEnabledBit(ULONG bit, BOOL on) {
  const BOOL wasEnabled = IsEffectivelyEnabled();
  flags_ = on ? flags_ | bit : flags_ & ~bit;
  if (IsEffectivelyEnabled() != wasEnabled) PropagateEnabled(IsEffectivelyEnabled());
}

// Unlike the shown state, the children are told before the own hook in both directions.
void ComponentObject::PropagateEnabled(BOOL enabled) {
  const auto container = Query<IComponentContainer>(Identity());
  ForEachChildAs<IInheritedState>(container.Get(), [enabled](IInheritedState* child) { child->SetParentEnabled(enabled); });
  OnEffectiveEnabledChanged(enabled);
}

// This and the two methods below hand the change to the geometry service and store nothing here.
// Without a service they report success.
HRESULT ComponentObject::SetPosition(POINT position) {
  return geometry_.IsSet() ? geometry_->SetPosition(Identity(), position) : S_OK;
}

HRESULT ComponentObject::SetSize(SIZE size) {
  return geometry_.IsSet() ? geometry_->SetSize(Identity(), size) : S_OK;
}

HRESULT ComponentObject::SetBounds(POINT position, SIZE size) {
  return geometry_.IsSet() ? geometry_->SetBounds(Identity(), position, size) : S_OK;
}

HRESULT ComponentObject::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  element_ = InterfacePtr<IKSOXmlElement>(element);
  return S_OK;
}

HRESULT ComponentObject::GetElement(IKSOXmlElement** element) {
  if (!element) return E_INVALIDARG;
  if (!element_.IsSet()) return E_FAIL;
  return element_.CopyTo(element);
}

// Fails if the context is no object factory. The site is stored before the services are fetched,
// so a later failure returns an error with the site already in place.
HRESULT ComponentObject::SetSite(IUnknown* context) {
  InterfacePtr<IKSOObjectFactory> site;
  if (!context || FAILED(site.QueryFrom(context)) || !site.IsSet()) return E_FAIL;
  site_ = site;

  InterfacePtr<IUnknown> services;
  HRESULT hr = site_->CreateInstance(IID_IHostServices, services.Receive());
  if (FAILED(hr)) return hr;
  // Each of these may stay empty when the host object lacks the interface; the methods that use
  // them test for that, so it is no error here.
  paint_ = Query<IPaintService>(services.Get());
  capture_ = Query<IMouseCaptureService>(services.Get());
  geometry_ = Query<IDeferredGeometryService>(services.Get());

  InterfacePtr<IUnknown> idService;
  hr = site_->CreateInstance(CLSID_ProductServiceDA5E, idService.Receive());
  if (FAILED(hr)) return hr;
  const auto ids = Query<IIdSource>(idService.Get());
  // The id source is required, unlike the three services above.
  if (!ids.IsSet()) return E_NOINTERFACE;
  long id = -1;
  hr = ids->NextId(&id);
  // A failed request leaves the previous id in place.
  if (SUCCEEDED(hr)) id_ = id;
  return hr;
}

HRESULT ComponentObject::GetId(long* id) {
  if (id) *id = id_;
  return S_OK;
}

HRESULT ComponentObject::GetState(long* state) {
  if (!state) return E_INVALIDARG;
  *state = 0;
  return S_OK;
}

HRESULT ComponentObject::NameFromAttribute(const char* attribute, ITextObject** name) {
  if (!name) return E_INVALIDARG;
  *name = nullptr;
  // Reads the element kept by Configure, so it fails until then.
  IKSOXmlElement* own = element();
  if (!own) return E_FAIL;
  return own->GetAttributeText(attribute, name);
}

HRESULT ComponentObject::AnswerRole(long value, long* role) {
  if (!role) return E_INVALIDARG;
  *role = value;
  return S_OK;
}

HRESULT ComponentObject::CaptureMouse() {
  return capture_.IsSet() ? capture_->Capture(Identity()) : S_OK;
}

HRESULT ComponentObject::ReleaseMouse() {
  if (!capture_.IsSet()) return S_OK;
  InterfacePtr<IUnknown> holder;
  // Any answer other than S_OK means that there is no capture to end, and the call still succeeds.
  if (capture_->GetCaptureHolder(holder.Receive()) != S_OK) return S_OK;
  return capture_->ReleaseCapture();
}

HRESULT ComponentObject::GetSite(IKSOObjectFactory** site) {
  if (!site) return E_INVALIDARG;
  *site = nullptr;
  if (!site_.IsSet()) return E_FAIL;
  return site_.CopyTo(site);
}

HRESULT ComponentObject::GetSiteUnknown(IUnknown** site) {
  if (!site) return E_INVALIDARG;
  *site = nullptr;
  if (!site_.IsSet()) return E_FAIL;
  // Asking for IID_IUnknown yields the site's COM identity, which can be compared with other
  // identity pointers. The result is judged by the pointer, not by the returned code.
  site_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(site));
  return *site ? S_OK : E_FAIL;
}

// The service argument must not be null, because it is read after a successful create. A create
// that succeeds but yields nothing also becomes E_FAIL.
HRESULT ComponentObject::GetDrawingService(IDrawingService** service) {
  const HRESULT hr = CreateSiteObject(site_.Get(), CLSID_DrawingService, service);
  return FAILED(hr) || !*service ? E_FAIL : S_OK;
}

HRESULT ComponentObject::GetTooltipService(ITooltipService** service) {
  // The tooltip service comes from the same host services object that SetSite asks for painting,
  // capture and geometry.
  const HRESULT hr = CreateSiteObject(site_.Get(), IID_IHostServices, service);
  return FAILED(hr) || !*service ? E_FAIL : S_OK;
}

long ComponentObject::LookupImage(const char* name) {
  return FindImageByName(site_.Get(), name);
}

// Leaves *imageId untouched on every failure. Only a name that cannot be resolved is reported to
// the user of the site; an unreadable attribute just returns its error.
HRESULT ComponentObject::ReadImageAttribute(IKSOXmlElement* element, const char* attribute, long* imageId) {
  if (!element || !attribute || !imageId) return E_INVALIDARG;
  InterfacePtr<IKSOBuffer> text;
  HRESULT hr = element->GetAttribute(attribute, text.Receive());
  if (FAILED(hr)) return hr;
  const char* name = text.IsSet() ? reinterpret_cast<const char*>(text->GetBuffer()) : nullptr;
  if (!name) return E_FAIL;
  long id = -1;
  const HRESULT found = FindImageWithReason(site_.Get(), name, &id);
  if (FAILED(found)) {
    ReportError("Image not found - ", ImageNotFoundDetail(name, found).c_str());
    return E_FAIL;
  }
  *imageId = id;
  return S_OK;
}

HRESULT ComponentObject::ReadRequiredImageAttribute(IKSOXmlElement* element, const char* attribute, long* imageId) {
  // Null arguments skip this test and are turned down by ReadImageAttribute with E_INVALIDARG.
  if (element && attribute && element->HasAttribute(attribute) != S_OK) {
    ReportMissingAttribute(element, attribute);
    return E_FAIL;
  }
  return ReadImageAttribute(element, attribute, imageId);
}

// Failure gives {0, 0}, which callers can't tell from an empty image. A rectangle from 10 to 42
// across gives a width of 32.
SIZE ComponentObject::GetImageSize(long imageId) {
  InterfacePtr<IDrawingService> drawing;
  RECT rect{};
  if (FAILED(GetDrawingService(drawing.Receive())) || FAILED(drawing->GetImageRect(imageId, &rect))) return {0, 0};
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// Drops the position that the drawing service reports and keeps the size, so the result starts at
// the origin.
RECT ComponentObject::GetImageRect(long imageId) {
  const SIZE size = GetImageSize(imageId);
  return {0, 0, size.cx, size.cy};
}

RECT ComponentObject::GetLocalRect() {
  SIZE size{};
  // The result is not checked: if GetSize fails without writing, the rectangle stays empty.
  GetSize(&size);
  return {0, 0, size.cx, size.cy};
}

// Forwards to the service under this component's identity, as End and IsDeferred do. Without a
// service, deferral never starts and IsGeometryDeferred answers FALSE.
HRESULT ComponentObject::BeginDeferredGeometry() {
  return geometry_.IsSet() ? geometry_->Begin(Identity()) : S_OK;
}

HRESULT ComponentObject::EndDeferredGeometry() {
  return geometry_.IsSet() ? geometry_->End(Identity()) : S_OK;
}

BOOL ComponentObject::IsGeometryDeferred() {
  return geometry_.IsSet() ? geometry_->IsDeferred(Identity()) : FALSE;
}

HRESULT ComponentObject::AddListener(IUnknown* listener) {
  return listener ? listeners_.AddListener(listener) : E_INVALIDARG;
}

HRESULT ComponentObject::RemoveListener(IUnknown* listener) {
  return listener ? listeners_.RemoveListener(listener) : E_INVALIDARG;
}

HRESULT ComponentObject::ReportError(const char* text, const char* detail) {
  return ReportComponentError(site_.Get(), text, detail);
}

HRESULT ComponentObject::BoundText(ITextObject* text, const char* what, ITextObject** out) {
  const HRESULT hr = BoundSystemText(text, out);
  // S_FALSE means the text was shortened. That is reported but still passes as success, so callers
  // testing FAILED go on with the shorter text.
  if (hr == S_FALSE) ReportTextCut(what);
  return hr;
}

HRESULT ComponentObject::ReportTextCut(const char* what) { return ReportSystemTextCut(site_.Get(), what); }

// The type name and message are joined without a separator, which is why the messages start with a
// space: "Button" gives "Button is missing required attribute: ", with the attribute name passed
// as the detail.
HRESULT ComponentObject::ReportWithElementType(IKSOXmlElement* element, const char* message, const char* attribute) {
  const std::string text = ElementTypeName(element) + message;
  return ReportError(text.c_str(), attribute);
}

HRESULT ComponentObject::ReportInvalidValue(IKSOXmlElement* element, const char* attribute) {
  return ReportWithElementType(element, " has incorrect or invalid value for ", attribute);
}

HRESULT ComponentObject::ReportMissingAttribute(IKSOXmlElement* element, const char* attribute) {
  return ReportWithElementType(element, " is missing required attribute: ", attribute);
}

HRESULT ComponentObject::ReportUnimplementedAttribute(IKSOXmlElement* element, const char* attribute) {
  // An element without the attribute has nothing to report and succeeds.
  if (!element || element->HasAttribute(attribute) != S_OK) return S_OK;
  return ReportWithElementType(element, " does not currently implement attribute ", attribute);
}

HRESULT ComponentObject::RegisterWithHost() {
  // The site's list receives the container face of the whole object, not this object's own face.
  const auto container = Query<IComponentContainer>(Identity());
  return ServiceListAddById(site_.Get(), container.Get(), true);
}
