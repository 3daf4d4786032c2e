/*
 * Implements a doubly linked list of raw pointers whose nodes serve as positions. Adding goes
 * through InsertBefore or InsertAfter and single removals through RemoveAt, which keep both ends
 * and the count in step. Removed nodes move to a free list for reuse and are deleted only by the
 * destructor.
 */
#include "core/collections/PointerList.h"

PointerList::~PointerList() {
  // Moves the linked nodes to the free list, which the loop then deletes.
  RemoveAll();
  while (free_ != nullptr) {
    Node* next = free_->next;
    delete free_;
    free_ = next;
  }
}

PointerList::Node* PointerList::AddHead(void* p) { return InsertBefore(head_, p); }

PointerList::Node* PointerList::AddTail(void* p) { return InsertAfter(tail_, p); }

// Null comes back for an empty list and for a stored null alike.
void* PointerList::RemoveHead() {
  if (head_ == nullptr) return nullptr;
  void* value = head_->value;
  RemoveAt(head_);
  return value;
}

void* PointerList::RemoveTail() {
  if (tail_ == nullptr) return nullptr;
  void* value = tail_->value;
  RemoveAt(tail_);
  return value;
}

PointerList::Node* PointerList::InsertBefore(Node* node, void* p) {
  // Null stands for the head. In an empty list `node` stays null, and the new node becomes both
  // head and tail.
  if (node == nullptr) node = head_;
  Node* added = NewNode(p);
  added->next = node;
  added->prev = node != nullptr ? node->prev : nullptr;
  if (added->prev != nullptr) added->prev->next = added; else head_ = added;
  if (node != nullptr) node->prev = added; else tail_ = added;
  ++count_;
  return added;
}

PointerList::Node* PointerList::InsertAfter(Node* node, void* p) {
  // Null stands for the tail, the mirror image of InsertBefore.
  if (node == nullptr) node = tail_;
  Node* added = NewNode(p);
  added->prev = node;
  added->next = node != nullptr ? node->next : nullptr;
  if (added->next != nullptr) added->next->prev = added; else tail_ = added;
  if (node != nullptr) node->next = added; else head_ = added;
  ++count_;
  return added;
}

// Returns the next node, the previous one when the tail was removed, or null when the list is now
// empty. The removed node may be reused by the next insertion, so positions pointing to it are no
// longer valid.
PointerList::Node* PointerList::RemoveAt(Node* node) {
  if (node == nullptr) return nullptr;
  if (node->prev != nullptr) node->prev->next = node->next; else head_ = node->next;
  if (node->next != nullptr) node->next->prev = node->prev; else tail_ = node->prev;
  // Must be read before FreeNode, which overwrites `next`.
  Node* neighbour = node->next != nullptr ? node->next : node->prev;
  --count_;
  FreeNode(node);
  return neighbour;
}

void PointerList::RemoveAll() {
  // The links are followed only when ends and count agree; otherwise just the ends and the count
  // are reset.
  if (IsConsistent()) {
    for (Node* node = head_; node != nullptr;) {
      Node* next = node->next;
      FreeNode(node);
      node = next;
    }
  }
  head_ = tail_ = nullptr;
  count_ = 0;
}

// Starts behind `after`, so passing the previous hit finds the next match.
PointerList::Node* PointerList::Find(void* value, Node* after) const {
  for (Node* node = after != nullptr ? after->next : head_; node != nullptr; node = node->next) {
    if (node->value == value) return node;
  }
  return nullptr;
}

PointerList::Node* PointerList::FindIndex(int index) const {
  if (index < 0 || index >= count_) return nullptr;
  Node* node = head_;
  while (index-- > 0) node = node->next;
  return node;
}

// `position` must not be null on entry and becomes null after the last node, which ends a caller's
// loop.
void* PointerList::GetNext(Node*& position) const {
  Node* node = position;
  position = node->next;
  return node->value;
}

void* PointerList::GetPrev(Node*& position) const {
  Node* node = position;
  position = node->prev;
  return node->value;
}

PointerList::Node* PointerList::NewNode(void* p) {
  Node* node = free_;
  // A reused node still holds its old links and value, hence the full reset below.
  if (node != nullptr) free_ = node->next; else node = new Node;
  *node = Node{nullptr, nullptr, p};
  return node;
}

void PointerList::FreeNode(Node* node) {
  node->next = free_;
  free_ = node;
}

bool PointerList::IsConsistent() const {
  // Head and tail are the same node exactly when there is one entry. Only the ends are compared,
  // without walking the chain.
  if (count_ != 0 && head_ != nullptr) return tail_ != nullptr && (head_ == tail_) == (count_ == 1);
  return count_ == 0 && head_ == nullptr && tail_ == nullptr;
}
