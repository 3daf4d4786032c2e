/*
 * Walks a ChildCollectionBase with a cursor that survives changes to the collection. Each
 * enumerator holds a reference to its collection and is registered with it, and the collection
 * adjusts position_ and valid_ when children come and go. Steps are delegated to the collection,
 * which knows whether a position is an index or a node. A failed step makes the cursor invalid
 * until MoveFirst or MoveEnd sets it again.
 */
#include "core/containers/ChildEnumerator.h"

HRESULT ChildEnumerator::Create(ChildCollectionBase* collection, Position position, IChildEnumerator** out) {
  IUnknown* unknown = nullptr;
  HRESULT hr = CreateAggregatable<ChildEnumerator>(nullptr, &unknown);
  if (FAILED(hr)) return hr;
  // The pointer received is the IUnknown of the AggregatableObject base, so the cast has to go
  // back through that base.
  auto* enumerator = static_cast<ChildEnumerator*>(static_cast<AggregatableObject*>(unknown));
  collection->AddRef();
  enumerator->collection_ = collection;
  enumerator->position_ = position;
  enumerator->valid_ = true;
  collection->Register(enumerator);
  *out = enumerator;  // takes over the creation reference
  return S_OK;
}

ChildEnumerator::~ChildEnumerator() {
  if (collection_) {
    // Unregistering comes first because the release may destroy the collection together with its
    // list.
    collection_->Unregister(this);
    collection_->Release();
  }
}

HRESULT ChildEnumerator::InnerQueryInterface(REFIID iid, void** out) {
  // Only the position face that fits the storage is offered: IChildArrayPosition for indexes,
  // IChildPosition for nodes. The other is refused so that a position can't be read as the wrong
  // kind.
  const bool indexes = collection_ && collection_->UsesIndexPositions();
  if (out && IsEqualIID(iid, indexes ? IID_IChildPosition : IID_IChildArrayPosition)) {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  return MultiInterfaceObject::InnerQueryInterface(iid, out);
}

// The end is a valid place to stand, and only a step beyond it fails. With two children and a
// start at the first, two calls succeed and reach the end, and the third returns E_FAIL and
// invalidates.
HRESULT ChildEnumerator::Next() {
  if (!valid_ || collection_->IsEnd(position_)) {
    valid_ = false;
    return E_FAIL;
  }
  position_ = collection_->PositionAfter(position_);
  return S_OK;
}

HRESULT ChildEnumerator::Previous() {
  if (!valid_) return E_FAIL;
  Position before = 0;
  // From the end this reaches the last child; from the first child it fails and invalidates the
  // cursor.
  if (!collection_->PositionBefore(position_, &before)) {
    valid_ = false;
    return E_FAIL;
  }
  position_ = before;
  return S_OK;
}

// Returns the result of the last step taken. From the first of three children, Skip(3) reaches the
// end with S_OK and Skip(4) fails; a count of 0 moves nothing and returns E_FAIL.
HRESULT ChildEnumerator::Skip(long count) {
  if (count < 0) return SkipBack(-count);
  HRESULT hr = E_FAIL;
  for (long i = 0; i < count; ++i) {
    hr = Next();
    if (FAILED(hr)) break;
  }
  return hr;
}

HRESULT ChildEnumerator::SkipBack(long count) {
  if (count < 0) return Skip(-count);
  HRESULT hr = E_FAIL;
  for (long i = 0; i < count; ++i) {
    hr = Previous();
    if (FAILED(hr)) break;
  }
  return hr;
}

HRESULT ChildEnumerator::MoveFirst() {
  position_ = collection_->FirstPosition();
  valid_ = true;
  return S_OK;
}

HRESULT ChildEnumerator::MoveEnd() {
  position_ = collection_->EndPosition();
  valid_ = true;
  return S_OK;
}

BOOL ChildEnumerator::IsValid() { return valid_; }

BOOL ChildEnumerator::HasCurrent() { return valid_ && !collection_->IsEnd(position_); }

HRESULT ChildEnumerator::GetCurrent(IUnknown** child) {
  if (!child || !HasCurrent()) return E_INVALIDARG;
  *child = collection_->ChildAt(position_);
  (*child)->AddRef();
  return S_OK;
}

BOOL ChildEnumerator::IsSamePosition(IChildEnumerator* other) {
  // Both must be valid, since an invalid enumerator reports -1 or null instead of a position.
  if (!other || !valid_ || !other->IsValid()) return FALSE;
  if (collection_->UsesIndexPositions()) {
    IChildArrayPosition* position = nullptr;
    if (FAILED(other->QueryInterface(IID_IChildArrayPosition, reinterpret_cast<void**>(&position)))) return FALSE;
    const BOOL same = position->BelongsTo(collection_) && position->GetIndex() == GetIndex();
    position->Release();
    return same;
  }
  IChildPosition* position = nullptr;
  if (FAILED(other->QueryInterface(IID_IChildPosition, reinterpret_cast<void**>(&position)))) return FALSE;
  const BOOL same = position->BelongsTo(collection_) && position->GetNode() == GetNode();
  position->Release();
  return same;
}

HRESULT ChildEnumerator::Clone(IChildEnumerator** copy) {
  if (!copy) return E_INVALIDARG;
  *copy = nullptr;
  const HRESULT hr = Create(collection_, position_, copy);
  // Create marks every new enumerator valid, so the flag is copied afterwards. The copy is
  // registered by itself and moves independently.
  if (SUCCEEDED(hr)) static_cast<ChildEnumerator*>(*copy)->valid_ = valid_;
  return hr;
}

void* ChildEnumerator::GetNode() { return valid_ ? reinterpret_cast<void*>(position_) : nullptr; }

HRESULT ChildEnumerator::Invalidate() {
  valid_ = false;
  return S_OK;
}

BOOL ChildEnumerator::BelongsTo(IComponentContainer* collection) {
  return collection != nullptr && collection == static_cast<IComponentContainer*>(collection_);
}

long ChildEnumerator::GetIndex() { return valid_ ? static_cast<long>(position_) : -1; }
