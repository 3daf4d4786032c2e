/*
 * Keeps dialog controls under role names and reads or writes them by role. Keep looks the role up
 * in roles_, asks the actor for the face that fits the role's kind, and stores it in held_; the
 * reading and writing methods work from that entry. A role must therefore be kept before writes to
 * it have an effect: until then setters do nothing and getters return an empty text or false.
 * FaceOf and the static_casts in Enable and Show depend on each other, because held_ stores each
 * face as a plain IUnknown pointer.
 */
#include "audiences/AudienceControls.h"

#include <cstring>

#include "audiences/AudienceTemplateGridFaces.h"
#include "core/attributes/XmlElementBuilding.h"
#include "core/text/TextFunctions.h"
#include "kestrin/ComponentActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/MenuActorFaces.h"
#include "kestrin/WindowActorFaces.h"

namespace {

// Gives the interface that Keep queries for a kind. Enable and Show later cast the stored pointer
// by kind alone, so a changed mapping here needs the same change in those casts.
const GUID& FaceOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::kWindow:
      return IID_IKestrinBasicWindowActor;
    case ControlKind::kEdit:
      return IID_IKestrinEditTextActor;
    case ControlKind::kDropList:
      return IID_IKestrinDropListActor;
    case ControlKind::kSpinner:
    case ControlKind::kControl:
      return IID_IKestrinControlActor;
    case ControlKind::kMenu:
      return IID_IKestrinMenuActor;
    case ControlKind::kRadio:
      return IID_IKestrinRadioButtonActor;
    case ControlKind::kCheck:
      return IID_IKestrinCheckBoxActor;
    case ControlKind::kStatic:
      return IID_IKestrinStaticTextActor;
    case ControlKind::kButton:
      return IID_IKestrinButtonActor;
    case ControlKind::kGrid:
      return IID_IKestrinAudienceTemplateGridActor;
    case ControlKind::kTracker:
      return IID_IKestrinGridColumnTracker;
    case ControlKind::kListbox:
      return IID_IKestrinListboxActor;
  }
  // A kind without a case gets the interface every COM object answers to, so Keep still accepts
  // the actor, but the stored pointer has no control-specific slots to call.
  return IID_IUnknown;
}

// The kinds whose faces begin with IKestrinControlActor's slots.
bool IsControlActor(ControlKind kind) {
  switch (kind) {
    case ControlKind::kEdit:
    case ControlKind::kDropList:
    case ControlKind::kSpinner:
    case ControlKind::kButton:
    case ControlKind::kControl:
      return true;
    default:
      return false;
  }
}

// The radio's or check box's face; null when the role holds neither.
IKestrinToggleActor* ToggleOf(const AudienceControls& controls, const char* role) {
  // Radios and check boxes are held under different kinds, so the role is tried as one and then as
  // the other; both faces are used through their shared toggle slots.
  auto* toggle = controls.As<IKestrinToggleActor>(role, ControlKind::kRadio);
  return toggle ? toggle : controls.As<IKestrinToggleActor>(role, ControlKind::kCheck);
}

// A list's item element showing the text.
InterfacePtr<IKSOXmlElement> ItemOf(IUnknown* context, const std::string& text) {
  // Stays unset when the element cannot be created, which is why callers test IsSet before handing
  // it to a list.
  InterfacePtr<IKSOXmlElement> item;
  if (SUCCEEDED(CreateXmlElement(context, "item", item.Receive()))) {
    SetAttributeString(context, item.Get(), "text", text.c_str());
  }
  return item;
}

}  // namespace

// The result points into roles_ and is valid only as long as that table is unchanged. If a role
// were listed twice, the first entry would win.
const ControlRole* AudienceControls::Find(const char* role) const {
  if (!role) return nullptr;
  for (const ControlRole& entry : roles_) {
    if (std::strcmp(entry.role, role) == 0) return &entry;
  }
  return nullptr;
}

// Refuses an undeclared role, a null actor or an actor without the face its kind needs. held_ is
// written last, so a refusal leaves the role's previous actor in place, while success replaces it.
bool AudienceControls::Keep(IUnknown* actor, const char* role) {
  const ControlRole* entry = Find(role);
  if (!entry || !actor) return false;
  Held held{entry->kind, {}, nullptr};
  if (FAILED(actor->QueryInterface(FaceOf(entry->kind), reinterpret_cast<void**>(held.face.Receive())))) return false;
  // COM guarantees one IUnknown pointer per object whichever interface is asked, so this pointer
  // can be compared later. It is stored raw, as the reference in held.face keeps the object alive.
  InterfacePtr<IUnknown> identity;
  actor->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(identity.Receive()));
  held.identity = identity.Get();
  held_[role] = std::move(held);
  return true;
}

// The result tells whether the role is declared, not whether an actor was held: releasing a
// declared role twice returns true both times.
bool AudienceControls::Release(const char* role) {
  if (!Find(role)) return false;
  held_.erase(role);
  return true;
}

// Compares COM identities rather than the pointers passed in, so an actor is found through
// whichever of its interfaces the caller has. An actor kept under two roles yields the first one
// met in held_.
std::string AudienceControls::RoleOf(IUnknown* actor) const {
  if (!actor) return {};
  InterfacePtr<IUnknown> identity;
  actor->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(identity.Receive()));
  for (const auto& [role, held] : held_) {
    if (held.identity == identity.Get()) return role;
  }
  return {};
}

void AudienceControls::SetEditText(const char* role, const std::string& text) const {
  auto* edit = As<IKestrinEditTextActor>(role, ControlKind::kEdit);
  if (!edit) return;
  // The text is set between the 0 and the 1 call; returning between them would leave the edit on
  // the 0 setting.
  edit->ProgramChange(0);
  edit->SetText(NewText(text).Get());
  edit->ProgramChange(1);
}

// A missing control, a failed read and an empty edit all give an empty text, so callers cannot
// tell them apart.
std::string AudienceControls::EditText(const char* role) const {
  auto* edit = As<IKestrinEditTextActor>(role, ControlKind::kEdit);
  InterfacePtr<ITextObject> text;
  if (!edit || FAILED(edit->GetText(text.Receive()))) return {};
  return NarrowText(text.Get());
}

void AudienceControls::SetStaticText(const char* role, const std::string& text) const {
  if (auto* label = As<IKestrinStaticTextActor>(role, ControlKind::kStatic)) label->SetText(NewText(text).Get());
}

// Picks the call by the stored kind. Windows, menus, grids, trackers and list boxes have no branch
// here and are left as they are.
void AudienceControls::Enable(const char* role, bool enabled) const {
  const auto held = held_.find(role);
  if (held == held_.end()) return;
  IUnknown* face = held->second.face.Get();
  const long on = enabled ? 1 : 0;
  const ControlKind kind = held->second.kind;
  if (IsControlActor(kind)) {
    static_cast<IKestrinControlActor*>(face)->Enable(on);
  } else if (kind == ControlKind::kRadio || kind == ControlKind::kCheck) {
    static_cast<IKestrinToggleActor*>(face)->SetEnabled(on);
  } else if (kind == ControlKind::kStatic) {
    static_cast<IKestrinStaticTextActor*>(face)->SetEnabled(on);
  }
}

// Radios and check boxes have no branch here, so showing or hiding them has no effect. A window
// goes through ShowWindow, which looks the role up again.
void AudienceControls::Show(const char* role, bool shown) const {
  const auto held = held_.find(role);
  if (held == held_.end()) return;
  IUnknown* face = held->second.face.Get();
  const ControlKind kind = held->second.kind;
  if (IsControlActor(kind)) {
    static_cast<IKestrinControlActor*>(face)->Show(shown ? 1 : 0);
  } else if (kind == ControlKind::kStatic) {
    static_cast<IKestrinStaticTextActor*>(face)->SetVisible(shown ? 1 : 0);
  } else if (kind == ControlKind::kWindow) {
    ShowWindow(role, shown);
  }
}

void AudienceControls::SetToggle(const char* role, bool on) const {
  auto* toggle = ToggleOf(*this, role);
  // A control already in the state is left alone: the write may come while
  // the control is still reporting the user's own change of it.
  if (toggle && (toggle->GetState() != 0) != on) toggle->SetState(on ? 1 : 0);
}

bool AudienceControls::ToggleOn(const char* role) const {
  auto* toggle = ToggleOf(*this, role);
  return toggle && toggle->GetState() != 0;
}

// Replaces the whole content, so item n of the list is texts[n]; callers use the list index as an
// index into their own data.
void AudienceControls::FillDropList(IUnknown* context, const char* role, const std::vector<std::string>& texts) const {
  auto* list = As<IKestrinDropListActor>(role, ControlKind::kDropList);
  if (!list) return;
  list->RemoveAllItems();
  for (const std::string& text : texts) {
    const auto item = ItemOf(context, text);
    // Stopping instead of skipping keeps the items already added at the same index as their texts.
    if (!item.IsSet()) return;
    list->AddItem(item.Get());
  }
}

void AudienceControls::InsertListItem(IUnknown* context, const char* role, long index, const std::string& text) const {
  auto* list = As<IKestrinListboxActor>(role, ControlKind::kListbox);
  // The element is built only when the role holds a list box; otherwise an unset pointer takes its
  // place and nothing is inserted.
  if (const auto item = list ? ItemOf(context, text) : InterfacePtr<IKSOXmlElement>(); item.IsSet()) {
    list->InsertItem(item.Get(), index);
  }
}

void AudienceControls::RemoveListItem(const char* role, long index) const {
  if (auto* list = As<IKestrinListboxActor>(role, ControlKind::kListbox)) list->RemoveItem(index);
}

void AudienceControls::SetListItemText(const char* role, long index, const std::string& text) const {
  if (auto* list = As<IKestrinListboxActor>(role, ControlKind::kListbox)) list->SetItemText(NewText(text).Get(), index);
}

void AudienceControls::SelectListItem(const char* role, long index) const {
  if (auto* list = As<IKestrinListboxActor>(role, ControlKind::kListbox)) list->SetItemSelected(index);
}

// The index is passed on unchecked; AudienceEditor sends -1 for a choice that has no codec.
void AudienceControls::SelectDropItem(const char* role, long index) const {
  if (auto* list = As<IKestrinDropListActor>(role, ControlKind::kDropList)) list->SetSelection(index);
}

std::string AudienceControls::SelectedDropText(const char* role) const {
  auto* list = As<IKestrinDropListActor>(role, ControlKind::kDropList);
  InterfacePtr<ITextObject> text;
  // Starts at -1 so that a call that succeeds without setting an index counts as no selection.
  long index = -1;
  if (!list || FAILED(list->GetSelectedText(text.Receive(), &index)) || index < 0 || !text.IsSet()) return {};
  return NarrowText(text.Get());
}

void AudienceControls::ShowWindow(const char* role, bool show) const {
  if (auto* window = As<IKestrinBasicWindowActor>(role, ControlKind::kWindow)) window->ShowWindow(show ? TRUE : FALSE);
}
