/*
 * Links menu items and their XML elements to a window manager. ListenTo records attached items by
 * role in items_; the first attachment also finds the manager and registers the actor, and the
 * last StopListening unregisters it. Enabling, checking and retitling act on the live components
 * in items_, while adding, removing and renaming change the element tree under rootMenu_; in a
 * menu bar, adding and removing also touch live components. User actions travel the other way,
 * from the event methods to client_.
 */
#include "kestrin/MenuActor.h"

#include <cstdarg>
#include <string>

#include "core/attributes/ElementNames.h"
#include "core/attributes/XmlElementBuilding.h"
#include "core/components/SiteLookups.h"
#include "core/text/TextFunctions.h"
#include "interfaces/ChildCollections.h"
#include "interfaces/ComponentList.h"
#include "interfaces/ControlState.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Plugin.h"
#include "kestrin/ActorRoutines.h"
#include "kestrin/LayoutWindowOpening.h"
#include "kestrin/ManagerLink.h"
#include "kestrin/ManagerRegistry.h"

namespace {

constexpr std::size_t kRoleBufferSize = 200;

std::string FrameworkType(const char* local) {
  return std::string(kOstrelNamespace) + ":" + local;
}

// Types are compared in full; an "actors" element is also written bare.
bool IsOfType(IKSOXmlElement* element, const char* local) {
  // FrameworkType puts the namespace and a colon before the local name. A bare "actors" has to
  // match too, since BuildItemElement creates that form.
  const std::string type = ElementTypeName(element);
  if (type == FrameworkType(local)) return true;
  return std::string(local) == "actors" && type == local;
}

bool IsOfType(IUnknown* child, const char* local) {
  InterfacePtr<IKSOXmlElement> element;
  return SUCCEEDED(element.QueryFrom(child)) && IsOfType(element.Get(), local);
}

InterfacePtr<IKSOXmlElement> ParentOf(IKSOXmlElement* element) {
  InterfacePtr<IKSOXmlElement> parent;
  if (element) GetParentElement(element, parent.Receive());
  return parent;
}

// The nearest "popupmenu", "contextmenu" or "menubar" above the element, or
// none.
InterfacePtr<IKSOXmlElement> MenuAbove(IKSOXmlElement* element) {
  // The climb starts at the parent, so a menu element passed in is never its own result.
  for (InterfacePtr<IKSOXmlElement> at = ParentOf(element); at.IsSet(); at = ParentOf(at.Get())) {
    if (IsOfType(at.Get(), "popupmenu") || IsOfType(at.Get(), "contextmenu") || IsOfType(at.Get(), "menubar")) {
      return at;
    }
  }
  return {};
}

bool ReadsTrue(IKSOXmlElement* element, const char* name) {
  BOOL value = FALSE;
  return element && SUCCEEDED(element->GetAttributeBool(name, &value)) && value;
}

// A null role matches nothing, and neither does a candidate whose "role" cannot be read.
bool HasRole(IUnknown* candidate, const char* role) {
  InterfacePtr<IKSOXmlElement> element;
  std::string text;
  return SUCCEEDED(element.QueryFrom(candidate)) && SUCCEEDED(ReadElementText(element.Get(), "role", &text)) &&
         role && text == role;
}

// An enumerator at the parent's first child.
InterfacePtr<IChildEnumerator> FirstChild(IComponentContainer* parent) {
  InterfacePtr<IChildEnumerator> at;
  if (FAILED(parent->EnumerateFromFirst(at.Receive()))) at.Release();
  return at;
}

// Gives an empty pointer past the last child, which the callers' IsSet and QueryFrom tests rely
// on.
InterfacePtr<IUnknown> CurrentOf(IChildEnumerator* at) {
  InterfacePtr<IUnknown> child;
  if (at->HasCurrent()) at->GetCurrent(child.Receive());
  return child;
}

// Moves `count` children on; false when it runs past the last child.
bool MoveOn(IChildEnumerator* at, ULONG count) {
  // With children A, B, C and the enumerator on A, a count of 2 ends on C and returns true, while
  // 3 runs off the end and returns false. A count of 0 only tests the present position.
  for (ULONG step = 0; step < count && at->HasCurrent(); ++step) at->Next();
  return at->HasCurrent() != FALSE;
}

// The new item: a "menuitem" whose text and role are the name, with a bare
// "actors" element that holds a "MenuActor" of the same role and manager.
HRESULT BuildItemElement(IUnknown* context, const char* name, const std::string& manager,
                         InterfacePtr<IKSOXmlElement>& item) {
  InterfacePtr<IKSOXmlElement> actors;
  InterfacePtr<IKSOXmlElement> actor;
  HRESULT hr = CreateXmlElement(context, FrameworkType("menuitem").c_str(), item.Receive());
  if (SUCCEEDED(hr)) hr = CreateXmlElement(context, "actors", actors.Receive());
  if (SUCCEEDED(hr)) hr = CreateXmlElement(context, FrameworkType("MenuActor").c_str(), actor.Receive());
  if (FAILED(hr)) return hr;
  SetAttributeString(context, item.Get(), "text", name);
  SetAttributeString(context, item.Get(), "role", name);
  SetAttributeString(context, actor.Get(), "role", name);
  SetAttributeString(context, actor.Get(), "manager", manager.c_str());
  InterfacePtr<IComponentContainer> itemChildren;
  InterfacePtr<IComponentContainer> actorsChildren;
  if (FAILED(hr = itemChildren.QueryFrom(item.Get())) || FAILED(hr = actorsChildren.QueryFrom(actors.Get()))) {
    return hr;
  }
  // The tree is joined from the inside out; the item itself gets its parent only in AddMenuItem.
  actorsChildren->Append(actor.Get());
  itemChildren->Append(actors.Get());
  return S_OK;
}

}  // namespace

HRESULT MenuActor::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  ActorBase::ListenTo(control, element);
  std::string role;
  // An element without a role still counts as an attachment below, but its item cannot be looked
  // up later. A second control with the same role replaces the first entry.
  if (SUCCEEDED(ReadElementText(element, "role", &role))) {
    InterfacePtr<IOstrelComponent> item;
    if (control) control->QueryInterface(IID_IOstrelComponentEx, reinterpret_cast<void**>(item.Receive()));
    items_[role] = std::move(item);
  }
  // Without a root menu FindParent returns nothing, and adding, removing and renaming then leave
  // the tree unchanged.
  if (ReadsTrue(element, "root")) rootMenu_ = MenuAbove(element);
  // Only the step from 0 to 1 runs RegisterFirst. The count stays raised if that fails, so later
  // attachments take the path below.
  if (++attachments_ == 1) return RegisterFirst(element);

  std::string taviRole;
  if (FAILED(ReadElementText(element, "tavirole", &taviRole))) return S_OK;
  // The new role is stored even when no manager is held; the registration itself needs one.
  registrationRole_ = taviRole;
  if (!manager_.IsSet()) return S_OK;
  return manager_->RegisterActor(Self().Get(), registrationRole_.c_str());
}

InterfacePtr<IUnknown> MenuActor::Self() {
  InterfacePtr<IUnknown> self;
  // COM returns the same IUnknown pointer for every query on an object, so the manager is given
  // one identity for both registering and unregistering.
  self.QueryFrom(static_cast<IActor*>(this));
  return self;
}

HRESULT MenuActor::RegisterFirst(IKSOXmlElement* element) {
  InterfacePtr<IManagerRegistry> registry;
  HRESULT hr = CreateSiteObject(Context(), CLSID_ManagerRegistry, registry.Receive());
  if (FAILED(hr)) return hr;
  std::string managerName;
  if (FAILED(hr = ReadElementText(element, "manager", &managerName))) return hr;
  managerName_ = managerName;
  InterfacePtr<IUnknown> found;
  if (FAILED(hr = registry->FindManager(managerName_.c_str(), found.Receive()))) return hr;
  if (!found.IsSet()) return E_FAIL;
  if (FAILED(hr = manager_.QueryFrom(found.Get()))) return hr;

  std::string taviRole;
  registrationRole_ = SUCCEEDED(ReadElementText(element, "tavirole", &taviRole)) ? taviRole : "MenuActor";
  manager_->RegisterActor(Self().Get(), registrationRole_.c_str());
  client_.Release();
  // A manager without the client interface stays registered, but the failure is returned to
  // ListenTo's caller and user actions are not forwarded.
  return client_.QueryFrom(manager_.Get());
}

HRESULT MenuActor::StopListening(IUnknown* control) {
  ActorBase::StopListening(control);
  if (attachments_ > 0) --attachments_;
  char role[kRoleBufferSize];
  if (SUCCEEDED(GetRoleAttribute(control, role, sizeof(role)))) items_.erase(role);
  // With two controls attached, the first call leaves the count at 1 and returns here; the second
  // goes on to unregister.
  if (attachments_ != 0 || !manager_.IsSet()) return S_OK;

  // The manager may release the actor's last other reference.
  const InterfacePtr<IUnknown> self = Self();
  // The local reference keeps the manager alive until UnregisterActor returns, and the client is
  // dropped only after that call.
  InterfacePtr<IKestrinWindowManager> manager = std::move(manager_);
  const HRESULT hr = manager->UnregisterActor(self.Get(), registrationRole_.c_str());
  client_.Release();
  return hr;
}

// Returns null for a null or unknown role, and also when the stored control had no component
// interface, so callers must test the result.
IOstrelComponent* MenuActor::ItemOf(const char* role) const {
  if (!role) return nullptr;
  const auto entry = items_.find(role);
  return entry == items_.end() ? nullptr : entry->second.Get();
}

// The count must equal the number of role strings that follow, each passed as a const char*,
// because va_arg cannot detect a mismatch. Roles without an item are skipped.
HRESULT MenuActor::EnableMenuItems(long state, long count, ...) {
  va_list roles;
  va_start(roles, count);
  for (long index = 0; index < count; ++index) {
    if (IOstrelComponent* item = ItemOf(va_arg(roles, const char*))) item->SetEnabled(state);
  }
  va_end(roles);
  return S_OK;
}

HRESULT MenuActor::CheckMenuItems(long state, long count, ...) {
  va_list roles;
  va_start(roles, count);
  for (long index = 0; index < count; ++index) {
    InterfacePtr<IToggleState> toggle;
    // The role is taken from the list before any test, so an item without a toggle state does not
    // shift the arguments after it.
    IOstrelComponent* item = ItemOf(va_arg(roles, const char*));
    if (item && SUCCEEDED(toggle.QueryFrom(item))) toggle->SetState(state);
  }
  va_end(roles);
  return S_OK;
}

HRESULT MenuActor::SetMenuItemText(const char* role, const char* text) {
  InterfacePtr<ITextProperty> property;
  IOstrelComponent* item = ItemOf(role);
  if (!item || !text || FAILED(property.QueryFrom(item))) return S_OK;
  InterfacePtr<ITextObject> value;
  if (SUCCEEDED(CreateTextFromString(text, value.Receive()))) property->SetText(value.Get());
  return S_OK;
}

bool MenuActor::RootIsMenuBar() const {
  return rootMenu_.IsSet() && IsOfType(rootMenu_.Get(), "menubar");
}

InterfacePtr<IComponentContainer> MenuActor::FindParent(const char* elementName, const char* parentRole,
                                                        bool rootFallback) {
  InterfacePtr<IComponentContainer> parent;
  if (!rootMenu_.IsSet()) return parent;
  InterfacePtr<IComponentContainer> found;
  if (SUCCEEDED(CreateSiteObject(Context(), CLSID_ChildContainer, found.Receive())) &&
      SUCCEEDED(FindComponentsByName(rootMenu_.Get(), elementName, true, found.Get()))) {
    // Candidates are tried from last to first, so when several containers share the role, the last
    // one is taken.
    for (long index = found->GetCount() - 1; index >= 0 && !parent.IsSet(); --index) {
      InterfacePtr<IUnknown> candidate;
      if (SUCCEEDED(found->GetAt(index, candidate.Receive())) && HasRole(candidate.Get(), parentRole)) {
        parent.QueryFrom(candidate.Get());
      }
    }
  }
  // The root menu is tried only when the search gave no parent and the caller allows it;
  // GetMenuItemText does not.
  if (!parent.IsSet() && rootFallback && HasRole(rootMenu_.Get(), parentRole)) parent.QueryFrom(rootMenu_.Get());
  return parent;
}

HRESULT MenuActor::AddMenuItem(const char* name, const char* elementName, const char* parentRole) {
  // The counter follows calls rather than results: it rises even for a null name, and
  // RemoveMenuItem lowers it before looking for a parent.
  ++addedItems_;
  if (!name) return S_OK;
  InterfacePtr<IKSOXmlElement> item;
  if (FAILED(BuildItemElement(Context(), name, managerName_, item))) return S_OK;
  InterfacePtr<IComponentContainer> parent = FindParent(elementName, parentRole, true);
  if (RootIsMenuBar()) {
    // A menu bar gets a live component as well as the element appended below; for other root menus
    // only the element is added.
    if (IOstrelComponent* live = ItemOf(parentRole)) {
      CreateMenuItemComponent(live, Context(), name, "MenuActor", name, "menuitem", nullptr);
    }
  }
  if (parent.IsSet()) parent->Append(item.Get());
  return S_OK;
}

HRESULT MenuActor::RemoveMenuItem(ULONG position, const char* elementName, const char* parentRole) {
  --addedItems_;
  InterfacePtr<IComponentContainer> parent = FindParent(elementName, parentRole, true);
  if (!parent.IsSet()) return S_OK;
  InterfacePtr<IChildEnumerator> at = FirstChild(parent.Get());
  if (!at.IsSet()) return S_OK;
  // A leading "actors" child is not counted in the position: with children actors, Open, Save,
  // position 1 removes Save.
  if (IsOfType(CurrentOf(at.Get()).Get(), "actors")) at->Next();
  if (!MoveOn(at.Get(), position)) return S_OK;

  InterfacePtr<IKSOXmlElement> child;
  std::string text;
  if (SUCCEEDED(child.QueryFrom(CurrentOf(at.Get()).Get())) &&
      SUCCEEDED(ReadElementText(child.Get(), "text", &text)) && RootIsMenuBar()) {
    // BuildItemElement writes one name to both text and role, so the text can serve as the key
    // into items_. The live component is discarded before its element leaves the tree.
    InterfacePtr<IComponentList> list;
    IOstrelComponent* live = ItemOf(text.c_str());
    if (live && SUCCEEDED(CreateSiteObject(Context(), CLSID_ComponentListA, list.Receive()))) list->Discard(live);
  }
  parent->RemoveAt(at.Get());
  return S_OK;
}

HRESULT MenuActor::RenameMenuItem(ULONG position, const char* newName, const char* elementName,
                                  const char* parentRole) {
  InterfacePtr<IComponentContainer> parent = FindParent(elementName, parentRole, true);
  // This bound counts all children, including the ones skipped below, so the result of MoveOn
  // still has to be checked.
  if (!parent.IsSet() || !newName || position >= static_cast<ULONG>(parent->GetCount())) return S_OK;
  InterfacePtr<IChildEnumerator> at = FirstChild(parent.Get());
  if (!at.IsSet()) return S_OK;
  // Skips leading actors, groups and separators; those further on do count. With children actors,
  // menuseparator, Open, Save, position 1 renames Save.
  for (;;) {
    InterfacePtr<IUnknown> child = CurrentOf(at.Get());
    if (!child.IsSet() || !(IsOfType(child.Get(), "actors") || IsOfType(child.Get(), "menugroup") ||
                            IsOfType(child.Get(), "menuseparator"))) {
      break;
    }
    at->Next();
  }
  InterfacePtr<IKSOXmlElement> item;
  if (!MoveOn(at.Get(), position) || FAILED(item.QueryFrom(CurrentOf(at.Get()).Get()))) return S_OK;
  SetAttributeString(Context(), item.Get(), "text", newName);
  SetAttributeString(Context(), item.Get(), "role", newName);
  return S_OK;
}

HRESULT MenuActor::GetMenuItemText(ULONG position, const char* elementName, const char* parentRole,
                                   ITextObject** text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  InterfacePtr<IComponentContainer> parent = FindParent(elementName, parentRole, false);
  // The position is a plain child index here, with "actors" counted: for actors, Open, Save,
  // position 1 reads Open.
  if (!parent.IsSet() || position >= static_cast<ULONG>(parent->GetCount())) return E_FAIL;
  InterfacePtr<IUnknown> child;
  InterfacePtr<IKSOXmlElement> item;
  if (FAILED(parent->GetAt(static_cast<long>(position), child.Receive())) || FAILED(item.QueryFrom(child.Get()))) {
    return E_FAIL;
  }
  // A child without "text" reads as an empty text.
  if (SUCCEEDED(item->GetAttributeText("text", text)) && *text) return S_OK;
  return CreateTextFromString("", text);
}

HRESULT MenuActor::Activated(IUnknown* sender) {
  std::string role;
  // An event without a client or a readable role is dropped, and the sender still gets S_OK.
  if (!client_.IsSet() || !ReadComponentAttribute(sender, "role", &role)) return S_OK;
  // The manager may take the item down, or detach this actor, from inside
  // the call: both stay alive until it returns.
  InterfacePtr<IActor> self(this);
  InterfacePtr<IUnknown> item(sender);
  InterfacePtr<IKestrinMenuActorClient> client(client_);
  client->MenuItemChosen(role.c_str());
  return S_OK;
}

HRESULT MenuActor::StateChanged(IToggleState* sender, long state) {
  std::string role;
  if (!client_.IsSet() || !ReadComponentAttribute(sender, "role", &role)) return S_OK;
  // The manager may take the item down, or detach this actor, from inside
  // the call: both stay alive until it returns.
  InterfacePtr<IActor> self(this);
  InterfacePtr<IToggleState> item(sender);
  InterfacePtr<IKestrinMenuActorClient> client(client_);
  client->MenuItemToggled(role.c_str(), state);
  return S_OK;
}

HRESULT MenuActor::MenuOpening(IUnknown*) {
  if (!client_.IsSet()) return S_OK;
  // Held for the same reason as in Activated: the call may detach this actor.
  InterfacePtr<IActor> self(this);
  InterfacePtr<IKestrinMenuActorClient> client(client_);
  client->MenuOpening();
  return S_OK;
}

void MenuActor::Shutdown() {
  // Once client_ is empty, Activated, StateChanged and MenuOpening return S_OK without forwarding
  // anything.
  client_.Release();
  manager_.Release();
  rootMenu_.Release();
  items_.clear();
  ActorBase::Shutdown();
}
