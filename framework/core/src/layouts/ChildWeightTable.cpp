/*
 * Keeps an optional weight for each child and lists the children in container order. InOrder
 * caches its list and rebuilds it after a weight change or removal, or when the container's count
 * differs. The returned reference is to that cache, so its contents change with the next rebuild.
 */
#include "core/layouts/ChildWeightTable.h"

#include "core/com/InterfacePtr.h"

void ChildWeightTable::AddChild(IUnknown* child) { Set(child, std::nullopt); }

void ChildWeightTable::SetWeight(IUnknown* child, unsigned long weight) { Set(child, weight); }

void ChildWeightTable::Set(IUnknown* child, std::optional<unsigned long> weight) {
  if (!weights_.Insert({child, weight}).second) *weights_.Find(child) = weight;
  orderValid_ = false;
}

void ChildWeightTable::RemoveChild(IUnknown* child) {
  weights_.Erase(child);
  orderValid_ = false;
}

const std::vector<ChildWeightTable::Entry>& ChildWeightTable::InOrder(IComponentContainer* children) {
  const long count = children->GetCount();
  if (orderValid_ && orderCount_ == count) return order_;
  order_.clear();
  InterfacePtr<IChildEnumerator> position;
  if (SUCCEEDED(children->EnumerateFromFirst(position.Receive()))) {
    InterfacePtr<IUnknown> child;
    for (; SUCCEEDED(position->GetCurrent(child.Receive())); position->Next()) {
      const std::optional<unsigned long>* weight = weights_.Find(child.Get());
      // A child without an entry is still listed, with no weight.
      order_.push_back({child.Get(), weight ? *weight : std::nullopt});
    }
  }
  orderCount_ = count;
  orderValid_ = true;
  return order_;
}
