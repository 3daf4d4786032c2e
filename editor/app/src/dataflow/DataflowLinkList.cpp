/*
 * Keeps nodes in order of first addition with a count for each, so a node added twice has one
 * entry and needs two plain removals. The list owns its entries but not the nodes they point to.
 */
#include "app/DataflowLinkList.h"

#include <new>

CDataflowLinkList::~CDataflowLinkList() {
  for (PointerList::Node* p = list_.GetHeadPosition(); p;) delete static_cast<Entry*>(list_.GetNext(p));
}

HRESULT CDataflowLinkList::Add(CDataflowNode* node) {
  if (PointerList::Node* at = Find(node)) {
    ++static_cast<Entry*>(list_.GetAt(at))->count;
    return S_OK;
  }
  auto* entry = new (std::nothrow) Entry{node, 1};
  if (!entry) return E_OUTOFMEMORY;
  if (!list_.AddTail(entry)) {
    delete entry;
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

PointerList::Node* CDataflowLinkList::Find(CDataflowNode* node) const {
  for (PointerList::Node* p = list_.GetHeadPosition(); p; p = p->next) {
    if (static_cast<Entry*>(p->value)->node == node) return p;
  }
  return nullptr;
}

void CDataflowLinkList::Remove(CDataflowNode* node, bool force) {
  PointerList::Node* at = Find(node);
  if (!at) return;
  auto* entry = static_cast<Entry*>(list_.GetAt(at));
  // A count of 2 drops to 1 and the entry stays; with force it goes whatever the count.
  if (--entry->count > 0 && !force) return;
  list_.RemoveAt(at);
  delete entry;
}

UINT CDataflowLinkList::CountOf(CDataflowNode* node) const {
  PointerList::Node* at = Find(node);
  return at ? static_cast<Entry*>(at->value)->count : 0;
}
