#pragma once
// Lists as dataflow values, and the input through which an element reads
// one. A reference pointed at nothing reads as an empty list.
#include "app/ValueReference.h"

// What every list answers whatever its items.
class CListBase : public CDataflowElement {
 public:
  virtual int GetCount() const = 0;
  // Whether items came or went, or an item changed, in this propagation.
  // A list that cannot tell the two apart answers both with its dirtiness.
  virtual bool IsMembershipChanged() const { return IsChanged(); }
  virtual bool IsItemChanged() const { return IsChanged(); }
};

template <typename Item>
class CListValue : public CListBase {
 public:
  using ItemType = Item;
  // The item at `index`; outside the list the item is emptied and the
  // status is a failure.
  virtual HRESULT GetItem(int index, Item* item) const = 0;
  // A walk over the items: the first position is 0 for an empty list, and
  // GetNext reads the item at a position and moves it on (0 after the last).
  int GetFirstPosition() const { return GetCount() > 0 ? 1 : 0; }
  HRESULT GetNext(int* position, Item* item) const {
    const HRESULT hr = GetItem(*position - 1, item);
    *position = SUCCEEDED(hr) && *position < GetCount() ? *position + 1 : 0;
    return hr;
  }
  // The item a reader is at; a list that keeps no such thing ignores it.
  virtual void SetCurrent(int index) {}
  // Removes one item; a list that cannot lose items ignores it.
  virtual void RemoveAt(int index) {}
};

template <typename Item>
class ListReference : public CReferenceBase<CListValue<Item>> {
 public:
  using CReferenceBase<CListValue<Item>>::CReferenceBase;
  int GetCount() const { return this->target_ ? this->target_->GetCount() : 0; }
  HRESULT GetItem(int index, Item* item) const {
    if (this->target_) return this->target_->GetItem(index, item);
    *item = Item{};
    return E_FAIL;
  }
  int GetFirstPosition() const { return this->target_ ? this->target_->GetFirstPosition() : 0; }
  HRESULT GetNext(int* position, Item* item) const {
    if (this->target_) return this->target_->GetNext(position, item);
    *position = 0;
    *item = Item{};
    return E_FAIL;
  }
  void SetCurrent(int index) {
    if (this->target_) this->target_->SetCurrent(index);
  }
  void RemoveAt(int index) {
    if (this->target_) this->target_->RemoveAt(index);
  }
  // Re-pointing the reference counts as both.
  bool IsMembershipChanged() const {
    return this->IsDirty() || (this->target_ && this->target_->IsMembershipChanged());
  }
  bool IsItemChanged() const { return this->IsDirty() || (this->target_ && this->target_->IsItemChanged()); }
};
