#pragma once
// An ordered list of value elements and nested collections, read as one flat
// list in order. A collection depends on its entries, so a change of any
// leaf or nested collection reaches whoever reads it. `Base` is the element
// class the collection is (a list value, for one that is read as a list).
#include <vector>

#include "app/ValueReference.h"

template <typename Leaf, typename Base = CDataflowElement>
class CFlatCollection : public Base {
 public:
  HRESULT AddLeaf(Leaf* leaf) { return Append(leaf, {leaf, nullptr}); }
  HRESULT AddCollection(CFlatCollection* nested) { return Append(nested, {nullptr, nested}); }

  int GetCount() const {
    int count = 0;
    for (const Entry& entry : entries_) count += entry.nested ? entry.nested->GetCount() : 1;
    return count;
  }
  // Null when the index is negative or past the end.
  Leaf* GetAt(int index) const {
    for (const Entry& entry : entries_) {
      if (index < 0) return nullptr;
      if (entry.nested) {
        const int count = entry.nested->GetCount();
        if (index < count) return entry.nested->GetAt(index);
        index -= count;
      } else if (index-- == 0) {
        return entry.leaf;
      }
    }
    return nullptr;
  }

 private:
  struct Entry {
    Leaf* leaf;
    CFlatCollection* nested;
  };
  // The new entry changes what the collection reads.
  HRESULT Append(CDataflowNode* node, const Entry& entry) {
    if (!node) return E_POINTER;
    const HRESULT hr = ConnectAndKeep(*this, node, entries_, entry);
    if (SUCCEEDED(hr)) {
      this->SetDirty(1);
      this->Notify();
    }
    return hr;
  }

  std::vector<Entry> entries_;
};
