/*
 * Walks a fixed list of interface pointers through the usual Next, Skip, Reset and Clone calls.
 * The list does not change after construction; only index_ moves, and it stays between 0 and the
 * list's size.
 */
#pragma once
// An enumerator over a snapshot of interface pointers, one reference each.
// `Enumerator` is the enumerator interface handed out; `Item` the interface
// of its entries.
#include <new>
#include <utility>
#include <vector>

#include "core/InterfacePtr.h"
#include "core/Result.h"
#include "foundation/RefCountedObject.h"

template <class Enumerator, class Item>
class ArrayEnumerator final : public RefCountedObject<Enumerator> {
 public:
  // Hands out an enumerator over `items` (taking their references) at index 0.
  static HRESULT Create(std::vector<InterfacePtr<Item>> items, Enumerator** out) {
    if (!out) return E_POINTER;
    auto* enumerator = new (std::nothrow) ArrayEnumerator(std::move(items), 0);
    *out = enumerator;
    if (!enumerator) return E_OUTOFMEMORY;
    enumerator->AddRef();
    return S_OK;
  }

  // With three entries and index_ at 1, Next(5) hands out two, sets `fetched` to 2 and returns
  // KSO_E_FEWERITEMS; the call after that returns E_FAIL with 0 fetched.
  HRESULT STDMETHODCALLTYPE Next(ULONG count, Item** items, ULONG* fetched) override {
    if (!items || (!fetched && count > 1)) return E_POINTER;
    ULONG given = 0;
    if (items_.empty() || index_ >= items_.size()) {
      if (fetched) *fetched = 0;
      return E_FAIL;
    }
    while (given < count && index_ < items_.size()) items_[index_++].AddRefTo(&items[given++]);
    if (fetched) *fetched = given;
    return given < count ? KSO_E_FEWERITEMS : S_OK;
  }

  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    // Comparing with what is left avoids overflow in index_ + count. Skipping exactly the rest
    // succeeds; one more moves to the end and fails.
    if (count > items_.size() - index_) {
      index_ = items_.size();
      return E_FAIL;
    }
    index_ += count;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Reset() override {
    index_ = 0;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Clone(Enumerator** copy) override {
    if (!copy) return E_POINTER;
    // The copy takes its own references and starts at the current position, then moves
    // independently.
    auto* clone = new (std::nothrow) ArrayEnumerator(items_, index_);
    *copy = clone;
    if (!clone) return E_OUTOFMEMORY;
    clone->AddRef();
    return S_OK;
  }

 private:
  ArrayEnumerator(std::vector<InterfacePtr<Item>> items, size_t index) : items_(std::move(items)), index_(index) {}

  std::vector<InterfacePtr<Item>> items_;
  size_t index_;
};
