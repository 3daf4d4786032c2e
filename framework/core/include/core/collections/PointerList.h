#pragma once
// A doubly linked list of untyped pointers. Positions are the nodes
// themselves. Removed nodes are kept for reuse until the list is destroyed;
// a derived list may take over node allocation and release.

class PointerList {
 public:
  struct Node {
    Node* next;
    Node* prev;
    void* value;
  };

  PointerList() = default;
  PointerList(const PointerList&) = delete;
  PointerList& operator=(const PointerList&) = delete;
  virtual ~PointerList();

  Node* AddHead(void* p);
  Node* AddTail(void* p);
  // The removed value; null for an empty list.
  void* RemoveHead();
  void* RemoveTail();
  // A null node inserts at the head (InsertBefore) or the tail (InsertAfter).
  Node* InsertBefore(Node* node, void* p);
  Node* InsertAfter(Node* node, void* p);
  // Unlinks `node`; returns the next node, or the previous one at the tail.
  Node* RemoveAt(Node* node);
  void RemoveAll();

  // The first node holding `value` after `after` (null: from the head).
  Node* Find(void* value, Node* after = nullptr) const;
  // The node at a zero-based index, null at or past the count.
  Node* FindIndex(int index) const;

  Node* GetHeadPosition() const { return head_; }
  Node* GetTailPosition() const { return tail_; }
  // The value at `position`, which then moves to the next / previous node.
  void* GetNext(Node*& position) const;
  void* GetPrev(Node*& position) const;
  void* GetAt(Node* node) const { return node->value; }
  void SetAt(Node* node, void* p) { node->value = p; }
  int GetCount() const { return count_; }

 protected:
  // A node for `p`, unlinked; reuses a released node when there is one.
  virtual Node* NewNode(void* p);
  // Takes back an unlinked node for reuse.
  virtual void FreeNode(Node* node);

 private:
  // Whether head, tail and count agree, so the chain is safe to walk.
  bool IsConsistent() const;

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  Node* free_ = nullptr;
  int count_ = 0;
};

#if !defined(_WIN64)
static_assert(sizeof(PointerList::Node) == 12, "list nodes are {next, previous, value}");
#endif
