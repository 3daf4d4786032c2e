#pragma once
// The weight of each child of a box layout: children created inside an
// "expand" element carry its percentage, others have no weight of their own.
// The table also gives the children in the container's order with their
// weights, rebuilt when the table or the number of children changed.
#include <optional>
#include <vector>

#include "core/collections/SortedPairVector.h"
#include "interfaces/ComponentContainer.h"

class ChildWeightTable {
 public:
  struct Entry {
    IUnknown* child;  // not held: the container holds its children
    std::optional<unsigned long> weight;
  };

  // An entry without a weight for a newly added child (replacing any).
  void AddChild(IUnknown* child);
  void SetWeight(IUnknown* child, unsigned long weight);
  void RemoveChild(IUnknown* child);

  // The children of `children` in order, each with its weight (none for a
  // child the table does not know).
  const std::vector<Entry>& InOrder(IComponentContainer* children);

 private:
  void Set(IUnknown* child, std::optional<unsigned long> weight);

  SortedPairVector<IUnknown*, std::optional<unsigned long>> weights_;
  std::vector<Entry> order_;
  long orderCount_ = 0;
  bool orderValid_ = false;
};
