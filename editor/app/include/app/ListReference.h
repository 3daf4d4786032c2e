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
  // Re-pointing the reference counts as both.
  bool IsMembershipChanged() const {
    return this->IsDirty() || (this->target_ && this->target_->IsMembershipChanged());
  }
  bool IsItemChanged() const { return this->IsDirty() || (this->target_ && this->target_->IsItemChanged()); }
};
