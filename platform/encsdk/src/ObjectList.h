#pragma once
// The ordered list behind the SDK's collection slots (append, get, remove,
// move, count): an audience's streams, a profile's destinations, a job's
// audiences. Indexes past the end give E_INVALIDARG.
#include <utility>
#include <vector>

#include "core/com/InterfacePtr.h"

template <class Element>
class ObjectList {
 public:
  HRESULT Append(Element* item) {
    if (!item) return E_INVALIDARG;
    items_.emplace_back(item);
    return S_OK;
  }
  HRESULT Get(ULONG index, Element** item) const {
    if (!item) return E_POINTER;
    *item = nullptr;
    if (index >= items_.size()) return E_INVALIDARG;
    return items_[index].CopyTo(item);
  }
  HRESULT Remove(ULONG index) {
    if (index >= items_.size()) return E_INVALIDARG;
    // Released after the list is whole again.
    InterfacePtr<Element> removed = std::move(items_[index]);
    items_.erase(items_.begin() + index);
    return S_OK;
  }
  // Takes the item at `from` out and puts it back at `to`.
  HRESULT Move(ULONG from, ULONG to) {
    if (from >= items_.size() || to >= items_.size()) return E_INVALIDARG;
    InterfacePtr<Element> moved = std::move(items_[from]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(moved));
    return S_OK;
  }
  ULONG Count() const { return static_cast<ULONG>(items_.size()); }
  void Swap(ObjectList& other) { items_.swap(other.items_); }

 private:
  std::vector<InterfacePtr<Element>> items_;
};
