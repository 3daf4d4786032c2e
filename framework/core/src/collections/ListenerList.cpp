/*
 * Holds listeners by their IUnknown identity, with one reference per entry, and applies a functor
 * to them in order of addition. During a walk RemoveListener empties the slot instead of erasing
 * it, so the running indexes stay valid, and the outermost walk removes the empty slots at its
 * end.
 */
#include "core/collections/ListenerList.h"

#include <algorithm>

#include "core/components/EventFunctor.h"

ListenerList::~ListenerList() {
  while (!entries_.empty()) {
    IUnknown* listener = entries_.back();
    // Taken out before the Release, so code run by that Release no longer finds the entry in the
    // list.
    entries_.pop_back();
    if (listener) listener->Release();
  }
}

// The reference from QueryInterface is the one the list keeps. Duplicates are not filtered: a
// listener added twice is called twice and needs two removals.
HRESULT ListenerList::AddListener(IUnknown* listener) {
  if (!listener) return E_INVALIDARG;
  IUnknown* identity = nullptr;
  const HRESULT hr = listener->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  if (FAILED(hr)) return hr;
  if (!identity) return E_NOINTERFACE;
  try {
    entries_.push_back(identity);
  } catch (...) {
    identity->Release();
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT ListenerList::RemoveListener(IUnknown* listener) {
  if (!listener) return E_INVALIDARG;
  IUnknown* identity = nullptr;
  if (FAILED(listener->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity))) || !identity) {
    return S_FALSE;
  }
  HRESULT hr = S_FALSE;
  const auto found = std::find(entries_.begin(), entries_.end(), identity);
  if (found != entries_.end()) {
    IUnknown* removed = *found;
    if (walkDepth_ > 0) {
      *found = nullptr;
      ++cleared_;
    } else {
      entries_.erase(found);
    }
    // Gives back the list's reference; the one from the query above keeps the object alive until
    // the Release below.
    removed->Release();
    hr = S_OK;
  }
  identity->Release();
  return hr;
}

void ListenerList::NotifyListeners(EventFunctor& functor) {
  ++walkDepth_;
  // Indexes, not iterators: listeners appended during the walk may move the
  // storage, and are reached because the size is read on every step.
  for (size_t i = 0; i < entries_.size(); ++i) {
    IUnknown* listener = entries_[i];
    if (!listener) continue;
    functor.Apply(listener);
    if (functor.ShouldStop()) break;
  }
  // Walks can nest. Compacting in an inner one would shift entries under the outer index.
  if (--walkDepth_ == 0 && cleared_ > 0) Compact();
}

void ListenerList::Compact() {
  entries_.erase(std::remove(entries_.begin(), entries_.end(), nullptr), entries_.end());
  cleared_ = 0;
  if (entries_.empty()) entries_.shrink_to_fit();
}

bool ListenerList::IsEmpty() const {
  return Count() == 0;
}

size_t ListenerList::Count() const {
  return entries_.size() - cleared_;
}
