/*
 * Implements the list box and drop-down list actors: managers edit items and selection through
 * them, and selection events go back with the role and the chosen index. The control's faces are
 * fetched separately and each may be absent, so each method tests the one it uses. Both actors
 * keep their own item count instead of asking the control; it sets where items are appended and
 * how many RemoveAllItems removes. Items changed in the control by another route must therefore be
 * counted here too.
 */
#include "kestrin/ListActors.h"

#include <string>

namespace {
// Whether the event's source is the control of this role.
bool SourceHasRole(IUnknown* sender, const char* role) {
  std::string sourceRole;
  // A source whose role cannot be read matches no role.
  return ActorBase::ReadComponentAttribute(sender, "role", &sourceRole) && sourceRole == role;
}

template <class Interface>
void TakeOptional(IUnknown* control, REFIID iid, InterfacePtr<Interface>* face) {
  // The result is not looked at: a control without this face leaves the pointer empty, and the
  // methods test for that later.
  if (control) control->QueryInterface(iid, reinterpret_cast<void**>(face->Receive()));
}

// Removes positions count - 1 down to 0 and forgets them all.
void RemoveCounted(IListItems* items, long* count) {
  // Working from the end keeps the remaining positions valid: a count of 3 removes 2, 1 and 0.
  // Going upwards, each removal would shift the later items down.
  for (long index = *count - 1; index >= 0; --index) items->RemoveItem(index);
  *count = 0;
}

// A removal lowers the count only when it succeeded.
HRESULT RemoveCountedItem(IListItems* items, long index, long* count) {
  // The test against 0 keeps the count from going negative. The caller gets S_OK even when the
  // removal fails.
  if (SUCCEEDED(items->RemoveItem(index)) && *count > 0) --*count;
  return S_OK;
}
}  // namespace

// --- ListboxActor

HRESULT ListboxActor::TakeControl(IUnknown* control, IKSOXmlElement*) {
  TakeOptional(control, IID_IListItems, &items_);
  TakeOptional(control, IID_IListControl, &list_);
  TakeOptional(control, IID_IOstrelComponent, &component_);
  return S_OK;
}

void ListboxActor::DropControl() {
  items_.Release();
  list_.Release();
  component_.Release();
}

// The count is the position after the last counted item: with two items, the new one goes in at 2.
HRESULT ListboxActor::AddItem(IKSOXmlElement* item) { return InsertItem(item, count_); }

HRESULT ListboxActor::InsertItem(IKSOXmlElement* item, long index) {
  if (!items_.IsSet()) return E_FAIL;
  items_->InsertItem(item, index);
  ++count_;
  return S_OK;
}

HRESULT ListboxActor::RemoveItem(long index) {
  return items_.IsSet() ? RemoveCountedItem(items_.Get(), index, &count_) : E_FAIL;
}

HRESULT ListboxActor::RemoveAllItems() {
  if (!items_.IsSet()) return E_FAIL;
  RemoveCounted(items_.Get(), &count_);
  return S_OK;
}

HRESULT ListboxActor::SelectItem(long index) {
  if (!list_.IsSet()) return E_FAIL;
  list_->SelectItem(index, TRUE);
  return S_OK;
}

HRESULT ListboxActor::SetItemSelected(long index) {
  if (!list_.IsSet()) return E_FAIL;
  list_->SetItemSelected(index, TRUE);
  return S_OK;
}

long ListboxActor::FirstSelected() {
  // Room for one index is offered, so with several rows selected only one comes back. A missing
  // list, a failed call or an empty selection all give -1.
  long index = -1;
  long count = 1;
  if (!list_.IsSet() || FAILED(list_->GetSelectedItems(&index, &count)) || count < 1) return -1;
  return index;
}

// Having no selection is not an error: the result is S_OK with an index of -1.
HRESULT ListboxActor::GetSelectedIndex(ULONG, long* index) {
  if (!index) return E_POINTER;
  *index = FirstSelected();
  return S_OK;
}

HRESULT ListboxActor::SetEnabled(ULONG flag) {
  if (component_.IsSet()) component_->SetEnabled(static_cast<BOOL>(flag));
  return S_OK;
}

HRESULT ListboxActor::GetSelectedItems(long* indices, long* count) {
  return list_.IsSet() ? list_->GetSelectedItems(indices, count) : E_FAIL;
}

long ListboxActor::GetSelectedCount() { return list_.IsSet() ? list_->GetSelectedCount() : 0; }

HRESULT ListboxActor::SetItemText(ITextObject* text, long index) {
  return items_.IsSet() ? items_->SetItemText(text, index) : E_FAIL;
}

HRESULT ListboxActor::GetItemText(long index, ITextObject** text) {
  return items_.IsSet() ? items_->GetItemText(index, text) : E_FAIL;
}

HRESULT ListboxActor::Show(ULONG flag) {
  // Only the low byte decides here, whereas SetEnabled passes its flag whole.
  if (component_.IsSet()) component_->SetVisible(static_cast<BYTE>(flag) != 0);
  return S_OK;
}

HRESULT ListboxActor::SelectionChanged(IUnknown* sender) {
  auto* client = ManagerClient<IKestrinListboxActorClient>();
  // Events from a control with another role are answered with S_OK and not forwarded, so the
  // manager hears only of the control it knows by this role.
  if (!client || !SourceHasRole(sender, Role())) return S_OK;
  return client->SelectionChanged(Role(), FirstSelected());
}

// --- DropListActor

HRESULT DropListActor::InnerQueryInterface(REFIID iid, void** out) {
  // The general control actor id is answered with the drop-down list face's own table.
  if (out && IsEqualIID(iid, IID_IKestrinControlActor)) return Answer(static_cast<IKestrinDropListActor*>(this), out);
  return ManagedActor::InnerQueryInterface(iid, out);
}

HRESULT DropListActor::TakeControl(IUnknown* control, IKSOXmlElement*) {
  TakeOptional(control, IID_IListItems, &items_);
  TakeOptional(control, IID_IDropDownList, &dropDown_);
  TakeOptional(control, IID_IOstrelComponent, &component_);
  return S_OK;
}

void DropListActor::DropControl() {
  items_.Release();
  dropDown_.Release();
  component_.Release();
}

HRESULT DropListActor::Enable(ULONG flag) {
  if (component_.IsSet()) component_->SetEnabled(static_cast<BYTE>(flag) != 0);
  return S_OK;
}

HRESULT DropListActor::Show(ULONG flag) {
  if (component_.IsSet()) component_->SetVisible(static_cast<BYTE>(flag) != 0);
  return S_OK;
}

HRESULT DropListActor::AddItem(IKSOXmlElement* item) {
  if (!items_.IsSet()) return E_FAIL;
  items_->InsertItem(item, count_);
  ++count_;
  return S_OK;
}

// Changes only the count and leaves the control alone. This moves the position at which AddItem
// inserts next and the range RemoveAllItems covers.
HRESULT DropListActor::CountItem(ULONG, ULONG) {
  ++count_;
  return S_OK;
}

HRESULT DropListActor::RemoveItem(long index) {
  return items_.IsSet() ? RemoveCountedItem(items_.Get(), index, &count_) : E_FAIL;
}

HRESULT DropListActor::UncountItem() {
  // The counterpart of CountItem; it stops at 0, so AddItem never gets a negative position from
  // it.
  if (count_ > 0) --count_;
  return S_OK;
}

long DropListActor::Selection() { return dropDown_.IsSet() ? dropDown_->GetSelection() : -1; }

// The selection is read at the time of the call, and a failed removal is not reported, as with
// RemoveItem.
HRESULT DropListActor::RemoveSelectedItem() { return RemoveItem(Selection()); }

HRESULT DropListActor::RemoveAllItems() {
  if (!items_.IsSet()) return E_FAIL;
  RemoveCounted(items_.Get(), &count_);
  return S_OK;
}

HRESULT DropListActor::SelectIndex(long index) {
  if (dropDown_.IsSet()) dropDown_->SelectIndex(index);
  return S_OK;
}

HRESULT DropListActor::SetSelection(long index) {
  if (dropDown_.IsSet()) dropDown_->SetSelection(index);
  return S_OK;
}

HRESULT DropListActor::GetSelection(long* index) {
  if (!index) return E_POINTER;
  *index = Selection();
  return S_OK;
}

HRESULT DropListActor::GetSelectedText(ITextObject** text, long* index) {
  if (!index) return E_POINTER;
  *index = Selection();
  // The index is already set at this point. The text's result is not looked at, so S_OK does not
  // promise that a text was delivered.
  if (items_.IsSet()) items_->GetItemText(*index, text);
  return S_OK;
}

long DropListActor::FindItem(ITextObject* text, long start, BOOL exact, BOOL backward) {
  return items_.IsSet() ? items_->FindItem(text, start, exact, backward) : -1;
}

HRESULT DropListActor::SelectionChanged(IUnknown* sender) {
  auto* client = ManagerClient<IKestrinDropListActorClient>();
  if (!client || !SourceHasRole(sender, Role())) return S_OK;
  // The index is read once and used for both the text and the report, so the two belong together.
  // The client must accept a null text, which it gets when the control has no items face.
  const long index = Selection();
  InterfacePtr<ITextObject> text;
  if (items_.IsSet()) items_->GetItemText(index, text.Receive());
  return client->SelectionChanged(Role(), index, text.Get());
}
