/*
 * Turns the public collection calls into work on a Position, which is an index or a node pointer
 * depending on UsesIndexPositions. Insertions go through Insert and removals through TakeOut, and
 * both correct the registered enumerators so that these keep their place while the collection
 * changes. The collection owns one reference to each stored child: QueryInterface takes it on the
 * way in, and it is released once the child is out of storage.
 */
#include "core/containers/ChildCollectionBase.h"

#include <vector>

#include "core/com/InterfacePtr.h"
#include "core/containers/ChildEnumerator.h"

ChildCollectionBase::ChildCollectionBase(IUnknown* owner) : FacePart(owner) {}

BOOL ChildCollectionBase::IsEmpty() { return GetCount() == 0; }

HRESULT ChildCollectionBase::EnumerateFromFirst(IChildEnumerator** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (IsEmpty()) return E_FAIL;
  return NewEnumerator(FirstPosition(), out);
}

HRESULT ChildCollectionBase::EnumerateFromEnd(IChildEnumerator** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (IsEmpty()) return E_FAIL;
  return NewEnumerator(EndPosition(), out);
}

HRESULT ChildCollectionBase::Find(IUnknown* child, IChildEnumerator** position) {
  if (!child || !position) return E_INVALIDARG;
  *position = nullptr;
  // Children are compared by their IUnknown, the one pointer COM guarantees to be the same
  // whichever interface the caller holds.
  InterfacePtr<IUnknown> identity;
  if (FAILED(identity.QueryFrom(child))) return E_FAIL;
  const Position found = PositionOf(identity.Get());
  if (IsEnd(found)) return E_FAIL;
  return NewEnumerator(found, position);
}

HRESULT ChildCollectionBase::GetAt(long index, IUnknown** child) {
  if (!child || index < 0 || index >= GetCount()) return E_INVALIDARG;
  return GetChild(PositionOfIndex(index), child);
}

HRESULT ChildCollectionBase::GetFirst(IUnknown** child) {
  if (!child) return E_INVALIDARG;
  *child = nullptr;
  if (IsEmpty()) return E_FAIL;
  return GetChild(FirstPosition(), child);
}

HRESULT ChildCollectionBase::GetLast(IUnknown** child) {
  if (!child) return E_INVALIDARG;
  *child = nullptr;
  Position last = 0;
  // The end position lies one past the last child, so the last child is one step back from it.
  // That step fails on an empty collection, which makes a separate test needless.
  if (!PositionBefore(EndPosition(), &last)) return E_FAIL;
  return GetChild(last, child);
}

// An enumerator standing at the end is accepted here and makes this an append, while Replace and
// RemoveAt reject it because there is no child at that place.
HRESULT ChildCollectionBase::InsertBefore(IChildEnumerator* position, IUnknown* child) {
  Position before = 0;
  const HRESULT hr = PositionFrom(position, &before);
  if (FAILED(hr)) return hr;
  return Insert(before, child);
}

HRESULT ChildCollectionBase::Prepend(IUnknown* child) { return Insert(FirstPosition(), child); }

HRESULT ChildCollectionBase::Append(IUnknown* child) { return Insert(EndPosition(), child); }

HRESULT ChildCollectionBase::Replace(IChildEnumerator* position, IUnknown* child) {
  if (!child) return E_INVALIDARG;
  Position at = 0;
  const HRESULT hr = PositionFrom(position, &at);
  if (FAILED(hr)) return hr;
  if (IsEnd(at)) return E_INVALIDARG;
  IUnknown* added = nullptr;
  // This both finds the identity to store and takes the reference the collection will own, so each
  // later failure path has to release it.
  if (FAILED(child->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&added)))) return E_INVALIDARG;
  if (!CanAdd(added)) {
    added->Release();
    return E_FAIL;
  }
  IUnknown* old = ChildAt(at);
  // The position itself stays in use, so enumerators on it need no correction and now yield the
  // new child. The old child is released only after OnRemoved has seen it.
  SetChildAt(at, added);
  OnRemoved(old);
  old->Release();
  OnAdded(added);
  return S_OK;
}

HRESULT ChildCollectionBase::RemoveAt(IChildEnumerator* position) {
  Position at = 0;
  const HRESULT hr = PositionFrom(position, &at);
  if (FAILED(hr)) return hr;
  if (IsEnd(at)) return E_INVALIDARG;
  RemoveChildAt(at);
  return S_OK;
}

HRESULT ChildCollectionBase::RemoveFirst() {
  if (!IsEmpty()) RemoveChildAt(FirstPosition());
  return S_OK;
}

HRESULT ChildCollectionBase::RemoveLast() {
  Position last = 0;
  if (PositionBefore(EndPosition(), &last)) RemoveChildAt(last);
  return S_OK;
}

// Emptiness is tested anew on each pass because OnRemoved runs in between and may itself change
// the collection.
HRESULT ChildCollectionBase::RemoveAll() {
  while (!IsEmpty()) RemoveChildAt(FirstPosition());
  return S_OK;
}

void ChildCollectionBase::DestroyCollection(unsigned) {
  // The children must go first, since removing them still reads the storage and runs the hooks.
  RemoveAll();
  FreeStorage();
}

// A hook that returns FALSE here makes Insert and Replace fail with E_FAIL before anything is
// stored. The results of OnAdded and OnRemoved are ignored by the callers.
BOOL ChildCollectionBase::CanAdd(IUnknown*) { return TRUE; }
HRESULT ChildCollectionBase::OnAdded(IUnknown*) { return S_OK; }
HRESULT ChildCollectionBase::OnRemoved(IUnknown*) { return S_OK; }

// Empties the collection without calling OnRemoved. The releases wait until every child is out, so
// a child destroyed by its release finds no half-emptied collection.
void ChildCollectionBase::DropAll() {
  std::vector<IUnknown*> dropped;
  dropped.reserve(GetCount());
  while (!IsEmpty()) dropped.push_back(TakeOut(FirstPosition()));
  for (IUnknown* child : dropped) child->Release();
}

void ChildCollectionBase::RemoveChildAt(Position position) {
  IUnknown* child = TakeOut(position);
  OnRemoved(child);
  child->Release();
}

// Passes the collection's reference to the caller, who must release it.
IUnknown* ChildCollectionBase::TakeOut(Position position) {
  IUnknown* child = ChildAt(position);
  // Enumerators are corrected before Erase, while the position still refers to the child. One that
  // stood on the child becomes invalid and is parked at the end.
  for (ChildEnumerator* e = enumerators_; e; e = e->next_) {
    if (e->position_ == position) {
      e->valid_ = false;
      e->position_ = EndPosition();
    } else {
      e->position_ = FollowRemoval(e->position_, position);
    }
  }
  Erase(position);
  return child;
}

HRESULT ChildCollectionBase::NewEnumerator(Position position, IChildEnumerator** out) {
  return ChildEnumerator::Create(this, position, out);
}

// Yields a position only for a valid enumerator of this very collection, because an index or node
// from another one would address the wrong storage. The face asked for must match the kind of
// position in use.
HRESULT ChildCollectionBase::PositionFrom(IChildEnumerator* enumerator, Position* position) {
  if (!enumerator || !enumerator->IsValid()) return E_INVALIDARG;
  if (UsesIndexPositions()) {
    InterfacePtr<IChildArrayPosition> face;
    if (FAILED(face.QueryFrom(enumerator)) || !face->BelongsTo(this)) return E_INVALIDARG;
    *position = face->GetIndex();
  } else {
    InterfacePtr<IChildPosition> face;
    if (FAILED(face.QueryFrom(enumerator)) || !face->BelongsTo(this)) return E_INVALIDARG;
    *position = reinterpret_cast<Position>(face->GetNode());
  }
  return S_OK;
}

HRESULT ChildCollectionBase::Insert(Position before, IUnknown* child) {
  if (!child) return E_INVALIDARG;
  IUnknown* added = nullptr;
  if (FAILED(child->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&added)))) return E_INVALIDARG;
  if (!CanAdd(added)) {
    added->Release();
    return E_FAIL;
  }
  Position stored = 0;
  if (!StoreBefore(before, added, &stored)) {
    added->Release();
    return E_OUTOFMEMORY;
  }
  // This has to follow the storing, because the correction needs the position the child really
  // got. OnAdded comes last and so sees matching enumerators.
  for (ChildEnumerator* e = enumerators_; e; e = e->next_) e->position_ = FollowInsertion(e->position_, stored);
  OnAdded(added);
  return S_OK;
}

// The position must hold a child, so callers rule out the empty collection and bad indexes first.
HRESULT ChildCollectionBase::GetChild(Position position, IUnknown** child) {
  *child = ChildAt(position);
  (*child)->AddRef();
  return S_OK;
}

// The list owns no references. Each enumerator holds one to the collection instead, so the
// collection outlives every entry.
void ChildCollectionBase::Register(ChildEnumerator* enumerator) {
  enumerator->previous_ = nullptr;
  enumerator->next_ = enumerators_;
  if (enumerators_) enumerators_->previous_ = enumerator;
  enumerators_ = enumerator;
}

void ChildCollectionBase::Unregister(ChildEnumerator* enumerator) {
  if (enumerator->previous_) {
    enumerator->previous_->next_ = enumerator->next_;
  } else if (enumerators_ == enumerator) {
    // Testing for the head makes a second call for the same enumerator harmless, as its links are
    // null by then.
    enumerators_ = enumerator->next_;
  }
  if (enumerator->next_) enumerator->next_->previous_ = enumerator->previous_;
  enumerator->previous_ = enumerator->next_ = nullptr;
}
