/*
 * Keeps child objects in a vector, each under a serial number, and hands out enumerators that
 * carry the serial instead of an index. PositionIndex turns a position given back into a current
 * index, and InsertAt, RemoveIndex or Replace then changes the vector and calls the hooks. The
 * vector is changed before OnAdded or OnRemoved runs, so a hook sees the list as it now stands.
 */
#include "ChildList.h"

#include "ChildListEnumerator.h"

BOOL ChildList::IsEmpty() {
  return children_.empty();
}

long ChildList::GetCount() {
  return static_cast<long>(children_.size());
}

long ChildList::IndexOf(std::uintptr_t serial) const {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].serial == serial) return static_cast<long>(i);
  }
  return -1;
}

HRESULT ChildList::MakeEnumerator(std::uintptr_t serial, IChildEnumerator** out) {
  InterfacePtr<ChildListEnumerator> enumerator;
  const HRESULT hr = MakeObject(enumerator);
  if (FAILED(hr)) return hr;
  enumerator->Init(this, serial);
  return HandOut(static_cast<IChildEnumerator*>(enumerator.Get()), out);
}

HRESULT ChildList::EnumerateFromFirst(IChildEnumerator** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  return children_.empty() ? E_FAIL : MakeEnumerator(children_.front().serial, out);
}

// Serial 0 can mean the end because numbering starts at 1. An empty list gives E_FAIL even here,
// so its first child goes in through Prepend or Append.
HRESULT ChildList::EnumerateFromEnd(IChildEnumerator** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  return children_.empty() ? E_FAIL : MakeEnumerator(0, out);
}

HRESULT ChildList::Find(IUnknown* child, IChildEnumerator** position) {
  if (child == nullptr || position == nullptr) return E_INVALIDARG;
  *position = nullptr;
  // Entries hold each object's IUnknown, so the caller's pointer is reduced to the same identity
  // before comparing; of duplicates the first is found.
  IUnknown* identity = IdentityOf(child);
  for (const Entry& entry : children_) {
    if (entry.child.Get() == identity) return MakeEnumerator(entry.serial, position);
  }
  return E_FAIL;
}

HRESULT ChildList::GetAt(long index, IUnknown** child) {
  if (child == nullptr || index < 0 || index >= GetCount()) return E_INVALIDARG;
  return HandOut(children_[index].child.Get(), child);
}

HRESULT ChildList::GetFirst(IUnknown** child) {
  if (child == nullptr) return E_INVALIDARG;
  *child = nullptr;
  return children_.empty() ? E_FAIL : HandOut(children_.front().child.Get(), child);
}

HRESULT ChildList::GetLast(IUnknown** child) {
  if (child == nullptr) return E_INVALIDARG;
  *child = nullptr;
  return children_.empty() ? E_FAIL : HandOut(children_.back().child.Get(), child);
}

HRESULT ChildList::PositionIndex(IChildEnumerator* position, long& index) {
  InterfacePtr<IChildPosition> node;
  if (position == nullptr || FAILED(node.QueryFrom(position)) || !node->BelongsTo(this) || !position->IsValid()) {
    return E_INVALIDARG;
  }
  const auto serial = reinterpret_cast<std::uintptr_t>(node->GetNode());
  // With serials 4, 7 and 9 in the list, serial 7 gives index 1 and the end position gives 3.
  index = serial == 0 ? GetCount() : IndexOf(serial);
  return index < 0 ? E_INVALIDARG : S_OK;
}

// The index must lie between 0 and the count; the callers see to that, as it is not checked here.
// The result of OnAdded does not undo the insertion.
HRESULT ChildList::InsertAt(long index, IUnknown* child) {
  if (child == nullptr) return E_INVALIDARG;
  InterfacePtr<IUnknown> identity;
  if (FAILED(identity.QueryFrom(child))) return E_INVALIDARG;
  if (!CanAdd(identity.Get())) return E_FAIL;
  children_.insert(children_.begin() + index, Entry{identity, nextSerial_++});
  OnAdded(identity.Get());
  return S_OK;
}

HRESULT ChildList::RemoveIndex(long index) {
  // Moved out of the entry first, this reference keeps the child alive through the erase and
  // OnRemoved, and goes on return.
  InterfacePtr<IUnknown> removed = std::move(children_[index].child);
  children_.erase(children_.begin() + index);
  OnRemoved(removed.Get());
  return S_OK;
}

HRESULT ChildList::InsertBefore(IChildEnumerator* position, IUnknown* child) {
  long index = 0;
  if (child == nullptr || FAILED(PositionIndex(position, index))) return E_INVALIDARG;
  return InsertAt(index, child);
}

HRESULT ChildList::Prepend(IUnknown* child) {
  return InsertAt(0, child);
}

HRESULT ChildList::Append(IUnknown* child) {
  return InsertAt(GetCount(), child);
}

HRESULT ChildList::Replace(IChildEnumerator* position, IUnknown* child) {
  long index = 0;
  if (child == nullptr || FAILED(PositionIndex(position, index)) || index == GetCount()) return E_INVALIDARG;
  InterfacePtr<IUnknown> identity;
  if (FAILED(identity.QueryFrom(child))) return E_INVALIDARG;
  if (!CanAdd(identity.Get())) return E_FAIL;
  InterfacePtr<IUnknown> old = std::move(children_[index].child);
  // The entry keeps its serial, so enumerators standing here stay valid and now give the new
  // child.
  children_[index].child = identity;
  OnRemoved(old.Get());
  old.Release();
  OnAdded(identity.Get());
  return S_OK;
}

HRESULT ChildList::RemoveAt(IChildEnumerator* position) {
  long index = 0;
  if (FAILED(PositionIndex(position, index)) || index == GetCount()) return E_INVALIDARG;
  return RemoveIndex(index);
}

HRESULT ChildList::RemoveFirst() {
  return children_.empty() ? S_OK : RemoveIndex(0);
}

HRESULT ChildList::RemoveLast() {
  return children_.empty() ? S_OK : RemoveIndex(GetCount() - 1);
}

HRESULT ChildList::RemoveAll() {
  while (!children_.empty()) RemoveIndex(0);
  return S_OK;
}

void ChildList::DestroyCollection(unsigned flags) {
  RemoveAll();
}

void ChildList::DropAll() {
  // The children are released from this local vector on return, so a child that calls back while
  // going finds the list already empty.
  std::vector<Entry> children;
  children.swap(children_);
}
