#pragma once
// A list that owns elements and deletes them, in order, with itself.
#include <new>
#include <utility>

#include "app/DataflowNode.h"

class CDataflowElementList {
 public:
  CDataflowElementList() = default;
  CDataflowElementList(const CDataflowElementList&) = delete;
  CDataflowElementList& operator=(const CDataflowElementList&) = delete;
  ~CDataflowElementList();

  // S_OK, also when the element is held already; E_OUTOFMEMORY.
  HRESULT AddUnique(CDataflowElement* element);
  int GetCount() const { return list_.GetCount(); }

 private:
  PointerList list_;
};

// A new element owned by `list`; null when it cannot be made or kept.
template <typename Element, typename... Args>
Element* MakeOwned(CDataflowElementList& list, Args&&... args) {
  Element* element = new (std::nothrow) Element(std::forward<Args>(args)...);
  if (element && FAILED(list.AddUnique(element))) {
    delete element;
    return nullptr;
  }
  return element;
}
