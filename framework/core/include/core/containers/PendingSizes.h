#pragma once
// Sizes children asked for, applied at the next layout pass. Each entry holds
// its own reference to the child, given back when the entry is applied,
// replaced or dropped.
#include <windows.h>

#include "core/collections/SortedPairVector.h"
#include "core/com/InterfacePtr.h"

class PendingSizes {
 public:
  // Replaces any size pending for the child.
  void Set(IUnknown* child, SIZE size);
  void Drop(IUnknown* child);
  void Clear() { entries_.Clear(); }
  bool Empty() const { return entries_.Empty(); }
  // Gives each child its size (IOstrelComponent SetSize) and empties the
  // table; a child that asks again meanwhile starts a new entry.
  void ApplyAll();

 private:
  struct Entry {
    InterfacePtr<IUnknown> child;
    SIZE size;
  };
  SortedPairVector<IUnknown*, Entry> entries_;  // keyed by child identity
};
