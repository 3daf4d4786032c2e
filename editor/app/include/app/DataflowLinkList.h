#pragma once
// A list of links to dataflow nodes, each counted: linking a node again
// raises its count instead of adding a second entry.
#include <windows.h>

#include "core/collections/PointerList.h"

class CDataflowNode;

class CDataflowLinkList {
 public:
  struct Entry {
    CDataflowNode* node;
    UINT count;
  };

  CDataflowLinkList() = default;
  CDataflowLinkList(const CDataflowLinkList&) = delete;
  CDataflowLinkList& operator=(const CDataflowLinkList&) = delete;
  ~CDataflowLinkList();

  // S_OK; E_OUTOFMEMORY leaves the list as it was.
  HRESULT Add(CDataflowNode* node);
  // The position of the node's entry, or null.
  PointerList::Node* Find(CDataflowNode* node) const;
  // One count less; the entry goes at 0, or at once when `force`. A node not
  // in the list is ignored.
  void Remove(CDataflowNode* node, bool force);
  // The count of the node's link, 0 when unlinked.
  UINT CountOf(CDataflowNode* node) const;
  int GetCount() const { return list_.GetCount(); }

  // Walks the linked nodes in order; the current one may be removed meanwhile.
  PointerList::Node* GetHeadPosition() const { return list_.GetHeadPosition(); }
  CDataflowNode* GetNext(PointerList::Node*& position) const {
    return static_cast<Entry*>(list_.GetNext(position))->node;
  }

 private:
  PointerList list_;
};
