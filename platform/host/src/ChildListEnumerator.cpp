/*
 * Walks a ChildList by serial number and works out the index when it is needed, so changes
 * elsewhere in the list do not shift the position. Moves go through SetIndex, which turns an index
 * back into a serial or makes the enumerator invalid. MoveFirst and MoveEnd make an invalid
 * enumerator usable again.
 */
#include "ChildListEnumerator.h"

void ChildListEnumerator::Init(ChildList* list, std::uintptr_t serial) {
  // This reference keeps the list alive while the plain pointer list_ is in use.
  holder_ = InterfacePtr<IComponentContainer>(list);
  list_ = list;
  serial_ = serial;
  valid_ = true;
}

long ChildListEnumerator::Index() {
  if (!valid_) return -1;
  if (serial_ == 0) return list_->GetCount();
  const long index = list_->IndexOf(serial_);
  if (index < 0) valid_ = false;
  return index;
}

void ChildListEnumerator::SetIndex(long index) {
  valid_ = index >= 0 && index <= list_->GetCount();
  if (valid_) serial_ = index == list_->GetCount() ? 0 : list_->SerialAt(index);
}

// With three children, Next goes from index 2 to the end at 3 and succeeds; one more call fails
// and invalidates the position.
HRESULT ChildListEnumerator::Next() {
  const long index = Index();
  if (index < 0 || index == list_->GetCount()) {
    valid_ = false;
    return E_FAIL;
  }
  SetIndex(index + 1);
  return S_OK;
}

HRESULT ChildListEnumerator::Previous() {
  const long index = Index();
  // From the end of three children this steps to index 2; from the first child, or when already
  // invalid, it passes -1.
  SetIndex(index <= 0 ? -1 : index - 1);
  return HasCurrent() ? S_OK : E_FAIL;
}

HRESULT ChildListEnumerator::Skip(long count) {
  if (count < 0) return SkipBack(-count);
  HRESULT hr = E_FAIL;
  for (long i = 0; i < count && SUCCEEDED(hr = Next()); ++i) {
  }
  return hr;
}

HRESULT ChildListEnumerator::SkipBack(long count) {
  if (count < 0) return Skip(-count);
  HRESULT hr = E_FAIL;
  for (long i = 0; i < count && SUCCEEDED(hr = Previous()); ++i) {
  }
  return hr;
}

HRESULT ChildListEnumerator::MoveFirst() {
  SetIndex(0);
  return S_OK;
}

HRESULT ChildListEnumerator::MoveEnd() {
  SetIndex(list_->GetCount());
  return S_OK;
}

BOOL ChildListEnumerator::IsValid() {
  return Index() >= 0;
}

BOOL ChildListEnumerator::HasCurrent() {
  const long index = Index();
  return index >= 0 && index < list_->GetCount();
}

HRESULT ChildListEnumerator::GetCurrent(IUnknown** child) {
  if (child == nullptr || !HasCurrent()) return E_INVALIDARG;
  return HandOut(list_->ChildAt(Index()), child);
}

BOOL ChildListEnumerator::IsSamePosition(IChildEnumerator* other) {
  InterfacePtr<IChildPosition> position;
  if (other == nullptr || FAILED(position.QueryFrom(other))) return FALSE;
  // The serial stays set after its child is gone, so both positions must be valid before their
  // nodes are compared.
  return IsValid() && other->IsValid() && position->BelongsTo(list_) &&
         position->GetNode() == GetNode();
}

HRESULT ChildListEnumerator::Clone(IChildEnumerator** copy) {
  if (copy == nullptr) return E_INVALIDARG;
  *copy = nullptr;
  InterfacePtr<ChildListEnumerator> clone;
  const HRESULT hr = MakeObject(clone);
  if (FAILED(hr)) return hr;
  clone->Init(list_, serial_);
  // Init marks the copy valid, so the flag is copied after it.
  clone->valid_ = valid_;
  return HandOut(static_cast<IChildEnumerator*>(clone.Get()), copy);
}

void* ChildListEnumerator::GetNode() {
  return reinterpret_cast<void*>(serial_);
}

HRESULT ChildListEnumerator::Invalidate() {
  valid_ = false;
  return S_OK;
}

BOOL ChildListEnumerator::BelongsTo(IComponentContainer* collection) {
  return collection != nullptr && collection == static_cast<IComponentContainer*>(list_);
}
