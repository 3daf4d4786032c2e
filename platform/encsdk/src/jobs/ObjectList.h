#pragma once
// The ordered list behind the SDK's collection slots (append, get, remove,
// move, count): an audience's streams, a profile's destinations, a job's
// audiences. Indexes past the end give E_INVALIDARG.
#include <utility>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "settings/SettingsStorage.h"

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
  // The items as storage holds them.
  HeldList Held(bool filters = false) const {
    HeldList list{{}, filters};
    for (const auto& item : items_) list.items.emplace_back(item.Get());
    return list;
  }
  // Replaces the items by the stored ones; false (nothing changed) when one
  // is not an Element.
  bool TakeHeld(const HeldList& list) {
    std::vector<InterfacePtr<Element>> taken;
    for (const auto& item : list.items) {
      InterfacePtr<Element> element;
      if (FAILED(element.QueryFrom(item.Get())) || !element.IsSet()) return false;
      taken.push_back(std::move(element));
    }
    items_.swap(taken);
    return true;
  }

 private:
  std::vector<InterfacePtr<Element>> items_;
};
