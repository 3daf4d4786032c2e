#include "app/DataflowElementList.h"

CDataflowElementList::~CDataflowElementList() {
  for (PointerList::Node* p = list_.GetHeadPosition(); p;) {
    // Deleted through the node's virtual destructor, whatever the element.
    CDataflowNode* node = static_cast<CDataflowElement*>(list_.GetNext(p));
    delete node;
  }
  list_.RemoveAll();
}

HRESULT CDataflowElementList::AddUnique(CDataflowElement* element) {
  if (list_.Find(element)) return S_OK;
  return list_.AddTail(element) ? S_OK : E_OUTOFMEMORY;
}
