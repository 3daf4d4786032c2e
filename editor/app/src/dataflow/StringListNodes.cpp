/*
 * Holds lists of strings as dataflow nodes and builds views on them: one text made of lines, one
 * list merged from several sources, and one position across several selections. CStringList marks
 * the items that changed and whether its membership did. BeginChange clears those marks at the
 * first change after a propagation, and Changed marks the node dirty and notifies. The views keep
 * links to their sources and work out their values when asked.
 */
#include "app/StringListNodes.h"

#include <cstring>

HRESULT CStringList::GetItem(int index, editor::CRefString* item) const {
  *item = Text(index);
  // *item is set in both cases, to the empty text when the index is out of range.
  return index >= 0 && index < GetCount() ? S_OK : E_INVALIDARG;
}

const char* CStringList::Text(int index) const {
  if (index < 0 || index >= GetCount() || !items_[index].text) return "";
  return items_[index].text->c_str();
}

HRESULT CStringList::Add(const char* text) {
  BeginChange();
  try {
    // A null text is stored as an item without a value, though Text answers "" for it as for an
    // empty one.
    items_.push_back({text ? std::optional<std::string>(text) : std::nullopt, true});
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  membershipChanged_ = true;
  Changed();
  return S_OK;
}

void CStringList::SetText(int index, const char* text) {
  if (index < 0 || index >= GetCount()) return;
  BeginChange();
  items_[index] = {text ? std::optional<std::string>(text) : std::nullopt, true};
  Changed();
}

void CStringList::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) return;
  BeginChange();
  items_.erase(items_.begin() + index);
  membershipChanged_ = true;
  Changed();
}

void CStringList::RemoveAll() {
  BeginChange();
  items_.clear();
  membershipChanged_ = true;
  Changed();
}

bool CStringList::IsItemChanged() const {
  // The marks outlive the propagation they were made for, until the next change clears them, so
  // they count only while the node is dirty.
  if (!IsDirty()) return false;
  for (const Item& item : items_) {
    if (item.changed) return true;
  }
  return false;
}

bool CStringList::IsItemChangedAt(int index) const {
  return IsDirty() && index >= 0 && index < GetCount() && items_[index].changed;
}

void CStringList::BeginChange() {
  // Several edits before one propagation add up their marks instead of wiping each other's.
  if (IsDirty()) return;
  membershipChanged_ = false;
  for (Item& item : items_) item.changed = false;
}

void CStringList::Changed() {
  SetDirty(1);
  Notify();
}

void CListJoinNode::SetList(CStringList* list) {
  // Disconnect accepts null, so the first call needs no test.
  Disconnect(list_);
  list_ = list;
  if (list_) Connect(list_);
  SetDirty(1);
  Notify();
}

editor::CRefString CListJoinNode::GetValue() const {
  editor::CRefString text;
  if (!list_) return text;
  for (int i = 0; i < list_->GetCount(); ++i) {
    text += list_->Text(i);
    text += "\r\n";
  }
  return text;
}

// Splits at "\r\n": "a\r\nb" gives two items and "a\r\n\r\nb" three, the middle one empty. A break
// at the very end adds no item, so what GetValue produces reads back as the same number of lines.
void CListJoinNode::SetValue(const editor::CRefString& text) {
  if (!list_) return;
  list_->RemoveAll();
  const char* at = text.c_str();
  while (*at) {
    const char* end = std::strstr(at, "\r\n");
    const size_t length = end ? static_cast<size_t>(end - at) : std::strlen(at);
    list_->Add(std::string(at, length).c_str());
    at += length + (end ? 2 : 0);
  }
}

HRESULT CListMergeNode::AddSource(CStringValue* single) { return Append(single, {single, nullptr}); }
HRESULT CListMergeNode::AddSource(CStringListValue* list) { return Append(list, {nullptr, list}); }

HRESULT CListMergeNode::Append(CDataflowNode* node, Source source) {
  if (!node) return E_POINTER;
  return ConnectAndKeep(*this, node, sources_, source);
}

int CListMergeNode::GetCount() const {
  int count = 0;
  for (const Source& source : sources_) count += source.Count();
  return count;
}

HRESULT CListMergeNode::GetItem(int index, editor::CRefString* item) const {
  for (const Source& source : sources_) {
    if (index >= 0 && index < source.Count()) {
      if (source.list) return source.list->GetItem(index, item);
      *item = source.single->GetValue();
      return S_OK;
    }
    // Makes the index relative to the next source. With sources of 1 and 3 items, index 2 misses
    // the first, becomes 1 and finds the second item of the list.
    index -= source.Count();
  }
  *item = editor::CRefString();
  return E_INVALIDARG;
}

HRESULT CMultiSelectNode::AddItem(CIntegerVariable* selection, int none) { return Append({nullptr, selection, none}); }

HRESULT CMultiSelectNode::AddList(CListBase* list, CIntegerVariable* selection, int none) {
  if (!list) return E_POINTER;
  HRESULT hr = Connect(list);
  if (FAILED(hr)) return hr;
  hr = Append({list, selection, none});
  // The list was linked before its entry was kept, so that link has to be undone.
  if (FAILED(hr)) Disconnect(list);
  return hr;
}

HRESULT CMultiSelectNode::Append(Entry entry) {
  if (!entry.selection) return E_POINTER;
  return ConnectAndKeep(*this, entry.selection, entries_, entry);
}

int CMultiSelectNode::GetValue() const {
  int position = 0;
  for (const Entry& entry : entries_) {
    const int selection = entry.selection->GetValue();
    // The first entry with a selection decides. With counts of 1 and 3, nothing selected in the
    // first and 2 in the second, the position is 1 + 2 = 3.
    if (selection >= 0) return position + selection;
    position += entry.Count();
  }
  return -1;
}

void CMultiSelectNode::SetValue(const int& position) {
  const Entry* holder = nullptr;
  int holderLocal = 0;
  int first = 0;
  for (const Entry& entry : entries_) {
    const int local = position - first;
    if (position >= 0 && local >= 0 && local < entry.Count()) {
      holder = &entry;
      holderLocal = local;
    } else {
      entry.selection->SetValue(entry.none);
    }
    first += entry.Count();
  }
  // Written last, when the other entries already hold their none value. Position 3 over counts of
  // 1 and 3 clears the first entry and sets the second to 2; a position outside them all clears
  // each one.
  if (holder) holder->selection->SetValue(holderLocal);
}
