#pragma once
// A list that owns elements and deletes them, in order, with itself.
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
