/*
 * Holds what the menu components share: the parent link, the site, the XML element, the visible
 * and enabled flags, and the entry in a Win32 menu. A component gets its site first, since
 * building children creates objects through it, and then its element through Configure. Changes of
 * state go through SetVisible and SetEnabled, which call a hook that derived classes can replace
 * and put the flag back if it fails. The default hooks bring the Win32 entry into line, with
 * MenuPlacement supplying the menu and the position.
 */
#include "controls/menus/MenuElement.h"

#include "controls/menus/MenuPlacement.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "core/text/TextFunctions.h"
#include "interfaces/ComponentBuilderFaces.h"

HRESULT MenuElement::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IOstrelComponentEx)) return Answer(static_cast<IOstrelComponent*>(this), out);
  return MultiInterfaceObject::InnerQueryInterface(iid, out);
}

void MenuElement::Shutdown() {
  // The children go while this component still has its own entry, element and site.
  ReleaseParts();
  entry_.Remove();
  element_.Release();
  site_.Release();
}

HRESULT MenuElement::GetParent(IComponentContainer** parent) { return parent_.CopyTo(parent); }

HRESULT MenuElement::SetParent(IComponentContainer* parent) {
  if (parent == parent_.Get()) return S_OK;
  // Leaving the old parent may drop the last outside reference, so this one keeps the object alive
  // until the method returns.
  const InterfacePtr<IUnknown> keepAlive(Identity());
  // Unlinked first: a menu's collection tells a child that leaves it by
  // another road to drop its parent, which must not come back here.
  if (IComponentContainer* old = parent_.Leave(Identity(), ParentLink::Unlink::kBeforeRemoval)) OnParentLost(old);
  // With a null parent the component only leaves its old one.
  return parent ? parent_.Join(Identity(), parent) : S_OK;
}

HRESULT MenuElement::SetVisible(BOOL visible) {
  // Both sides are compared as bool, so a nonzero BOOL other than TRUE counts as visible too and
  // does not run the hook again.
  if (HasFlag(kVisible) == (visible != FALSE)) return S_OK;
  SetFlag(kVisible, visible != FALSE);
  HRESULT hr = OnVisibilityChanged(visible);
  // Puts back the opposite of what was asked, which is the old value, since equal values returned
  // early.
  if (FAILED(hr)) SetFlag(kVisible, visible == FALSE);
  return hr;
}

HRESULT MenuElement::SetEnabled(BOOL enabled) {
  if (HasFlag(kEnabled) == (enabled != FALSE)) return S_OK;
  SetFlag(kEnabled, enabled != FALSE);
  HRESULT hr = OnEnabledChanged(enabled);
  if (FAILED(hr)) SetFlag(kEnabled, enabled == FALSE);
  return hr;
}

HRESULT MenuElement::GetPosition(POINT* position) {
  if (!position) return E_INVALIDARG;
  *position = {};
  return S_OK;
}

HRESULT MenuElement::GetSize(SIZE* size) {
  if (!size) return E_INVALIDARG;
  *size = {};
  return S_OK;
}

HRESULT MenuElement::SetSite(IUnknown* context) {
  InterfacePtr<IKSOObjectFactory> factory;
  if (!context || FAILED(factory.QueryFrom(context)) || !factory.IsSet()) return E_FAIL;
  site_ = factory;
  return S_OK;
}

HRESULT MenuElement::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  element_ = InterfacePtr<IKSOXmlElement>(element);
  AttributeReader reader = Reader(element);
  // A missing attribute leaves its default, so a component is visible and enabled unless the
  // element says otherwise.
  BOOL visible = TRUE;
  BOOL enabled = TRUE;
  reader.ReadBool("visible", &visible, false);
  reader.ReadBool("enabled", &enabled, false);
  // The results are not passed on: a hook that fails restores its flag, but Configure still
  // succeeds.
  SetVisible(visible);
  SetEnabled(enabled);
  return S_OK;
}

HRESULT MenuElement::GetElement(IKSOXmlElement** element) {
  if (!element) return E_INVALIDARG;
  if (!element_.IsSet()) {
    *element = nullptr;
    return E_FAIL;
  }
  return element_.CopyTo(element);
}

HRESULT MenuElement::OnVisibilityChanged(BOOL visible) {
  if (entryType_ == kNoEntry) return S_OK;
  // The entry leaves the Win32 menu altogether, so the positions of the entries after it move down
  // by one.
  if (!visible) return entry_.Remove();
  // An entry that never went in (its component was hidden from the start)
  // goes in as a new one would.
  if (entry_.IsInserted()) return S_OK;
  MenuSlot slot;
  // The old position is not remembered. It is counted anew from the siblings in front, which may
  // have changed while the entry was out.
  HRESULT hr = FindReturningEntrySlot(Identity(), &slot);
  if (FAILED(hr)) return hr;
  return entry_.Insert(slot.menu.Get(), slot.position, EntryContent());
}

HRESULT MenuElement::OnEnabledChanged(BOOL enabled) {
  // A component without an entry gets it grayed when it goes in.
  if (entryType_ == kNoEntry || !entry_.IsInserted()) return S_OK;
  return entry_.SetState(MFS_GRAYED, !enabled);
}

HRESULT MenuElement::InsertNewEntry() {
  // A hidden component succeeds without an entry; OnVisibilityChanged inserts it when it is first
  // shown.
  if (!HasFlag(kVisible)) return S_OK;
  MenuSlot slot;
  HRESULT hr = FindNewEntrySlot(Identity(), &slot);
  if (FAILED(hr)) return hr;
  return entry_.Insert(slot.menu.Get(), slot.position, EntryContent());
}

Win32MenuEntry::Content MenuElement::EntryContent() {
  Win32MenuEntry::Content content;
  content.type = entryType_;
  // The flags combine, so a disabled component with kOn set goes in both grayed and checked.
  content.state = (HasFlag(kEnabled) ? 0 : MFS_GRAYED) | (HasFlag(kOn) ? MFS_CHECKED : 0);
  content.submenu = EntrySubmenu();
  content.item = Identity();
  content.text = EntryText();
  return content;
}

// Empty when there is no element or its tag name cannot be read, so callers can compare the result
// without a check.
std::string MenuElement::ElementTypeName() const {
  InterfacePtr<IKSOBuffer> name;
  if (!element_.IsSet() || FAILED(element_->GetTagName(name.Receive())) || !name.IsSet() || !name->GetBuffer()) {
    return {};
  }
  return reinterpret_cast<const char*>(name->GetBuffer());
}

HRESULT MenuElement::BuildChildren(IKSOXmlElement* element) {
  InterfacePtr<IComponentBuilder> builder;
  HRESULT hr = CreateSiteObject(site_.Get(), CLSID_ComponentBuilder, builder.Receive());
  if (FAILED(hr)) return hr;
  if (!builder.IsSet()) return E_FAIL;
  InterfacePtr<IComponentContainer> container;
  // Asked through the identity, so that the derived class answers with its own collection. A
  // component without one fails here.
  hr = container.QueryFrom(Identity());
  if (FAILED(hr)) return hr;
  // A child that cannot be built is reported by the builder and left out;
  // its siblings stay, and so does this component.
  InterfacePtr<IUnknown> result;
  builder->BuildChildren(container.Get(), element, result.Receive());
  return S_OK;
}

HRESULT MenuElement::AddListener(IUnknown* listener) {
  if (!listener) return E_INVALIDARG;
  return listeners_.AddListener(listener);
}

HRESULT MenuElement::RemoveListener(IUnknown* listener) {
  if (!listener) return E_INVALIDARG;
  return listeners_.RemoveListener(listener);
}
