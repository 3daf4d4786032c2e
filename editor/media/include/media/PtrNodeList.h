#pragma once
// A doubly linked list of pointer-sized values whose nodes are allocated one
// by one, through virtual operations a derived list may replace. Every change
// checks the list's invariants and reports a broken one as a programming error.

namespace editor {

class CPtrNodeList {
 public:
  struct Node {
    Node* next;
    Node* prev;
    void* data;
  };
  using Position = Node*;

  CPtrNodeList() = default;
  CPtrNodeList(const CPtrNodeList&) = delete;
  CPtrNodeList& operator=(const CPtrNodeList&) = delete;
  virtual ~CPtrNodeList();

  // Head and tail agree with the count: both null for 0, the same node for
  // 1, two different nodes for more.
  virtual bool IsPtrListValid() const;
  // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
  virtual Position InsertBefore(Position position, void* data);
  virtual Position InsertAfter(Position position, void* data);
  // The first node holding `data` after `after` (null: from the head).
  virtual Position Find(void* data, Position after = nullptr) const;

  Position AddHead(void* data);
  Position AddTail(void* data);
  // The list must not be empty.
  void* RemoveHead();
  void RemoveAll();

  // The data at `position`, which then moves to the next node (null after the tail).
  void*& GetNext(Position& position) const;
  void*& GetAt(Position position) const;
  // The node at a zero-based index; null when the index is not below the count.
  Position FindIndex(int index) const;

  Position GetHeadPosition() const { return m_pNodeHead; }
  Position GetTailPosition() const { return m_pNodeTail; }
  int GetCount() const { return m_nCount; }

 protected:
  // A node with these links and data 0; count + 1. Null when out of memory.
  virtual Node* NewNode(Node* prev, Node* next);
  // Frees a node; count - 1.
  virtual void FreeNode(Node* node);

 private:
  Node* m_pNodeHead = nullptr;
  Node* m_pNodeTail = nullptr;
  int m_nCount = 0;
};

#if !defined(_WIN64)
static_assert(sizeof(CPtrNodeList::Node) == 12, "nodes are {next, previous, data}");
#endif

}  // namespace editor
