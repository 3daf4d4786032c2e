/*
 * Keeps a doubly linked list of untyped pointers with a head, a tail and a node count. NewNode and
 * FreeNode handle memory and m_nCount, while the inserting and removing methods join the
 * neighbours' links themselves. The list frees its nodes but not what data points to, so callers
 * release that themselves. A Position is a node pointer and stays usable until that node is freed.
 */
#include "media/PtrNodeList.h"

#include <cassert>
#include <cstdlib>
#include <new>

namespace editor {

namespace {

// Broken invariants are programming errors: they go to the runtime's
// assertion routine under this module's source name.
bool Check(bool condition, const char* text, unsigned line) {
  if (!condition) _assert(text, "ctalist", line);
  return condition;
}

#define PTRLIST_CHECK(condition) Check((condition), #condition, __LINE__)

}  // namespace

CPtrNodeList::~CPtrNodeList() {
  if (m_nCount != 0) RemoveAll();
}

// Constant-time test of the count against the two end pointers; it doesn't walk the links. One
// node must be both head and tail, two or more need different ends.
bool CPtrNodeList::IsPtrListValid() const {
  if (m_nCount == 0) return m_pNodeHead == nullptr && m_pNodeTail == nullptr;
  if (m_nCount == 1) return m_pNodeHead != nullptr && m_pNodeHead == m_pNodeTail;
  return m_nCount > 1 && m_pNodeHead != nullptr && m_pNodeTail != nullptr && m_pNodeHead != m_pNodeTail;
}

CPtrNodeList::Position CPtrNodeList::AddHead(void* data) {
  PTRLIST_CHECK(IsPtrListValid());
  // NewNode sets only the new node's own links; the old head's prev, or the tail of an empty list,
  // is still to be set below.
  Node* pNewNode = NewNode(nullptr, m_pNodeHead);
  if (!PTRLIST_CHECK(pNewNode != nullptr)) return nullptr;
  pNewNode->data = data;
  if (m_pNodeHead != nullptr) {
    m_pNodeHead->prev = pNewNode;
  } else {
    m_pNodeTail = pNewNode;
  }
  m_pNodeHead = pNewNode;
  return pNewNode;
}

CPtrNodeList::Position CPtrNodeList::AddTail(void* data) {
  PTRLIST_CHECK(IsPtrListValid());
  Node* pNewNode = NewNode(m_pNodeTail, nullptr);
  if (!PTRLIST_CHECK(pNewNode != nullptr)) return nullptr;
  pNewNode->data = data;
  if (m_pNodeTail != nullptr) {
    m_pNodeTail->next = pNewNode;
  } else {
    m_pNodeHead = pNewNode;
  }
  m_pNodeTail = pNewNode;
  return pNewNode;
}

void* CPtrNodeList::RemoveHead() {
  PTRLIST_CHECK(IsPtrListValid());
  if (!PTRLIST_CHECK(m_pNodeHead != nullptr)) return nullptr;
  Node* pOldNode = m_pNodeHead;
  // Saved first, since FreeNode deletes the node that holds it.
  void* data = pOldNode->data;
  m_pNodeHead = pOldNode->next;
  if (m_pNodeHead != nullptr) {
    m_pNodeHead->prev = nullptr;
  } else {
    m_pNodeTail = nullptr;
  }
  FreeNode(pOldNode);
  return data;
}

CPtrNodeList::Position CPtrNodeList::InsertBefore(Position position, void* data) {
  if (position == nullptr) return AddHead(data);
  PTRLIST_CHECK(IsPtrListValid());
  Node* pOldNode = position;
  // A node without a predecessor must be this list's head, which catches a first node taken from
  // another list.
  if (pOldNode->prev == nullptr && !PTRLIST_CHECK(pOldNode == m_pNodeHead)) return nullptr;
  Node* pNewNode = NewNode(pOldNode->prev, pOldNode);
  if (!PTRLIST_CHECK(pNewNode != nullptr)) return nullptr;
  pNewNode->data = data;
  // Must run before pOldNode->prev is overwritten, since that link leads to the old neighbour.
  if (pOldNode->prev != nullptr) {
    pOldNode->prev->next = pNewNode;
  } else {
    m_pNodeHead = pNewNode;
  }
  pOldNode->prev = pNewNode;
  return pNewNode;
}

CPtrNodeList::Position CPtrNodeList::InsertAfter(Position position, void* data) {
  if (position == nullptr) return AddTail(data);
  PTRLIST_CHECK(IsPtrListValid());
  Node* pOldNode = position;
  if (pOldNode->next == nullptr && !PTRLIST_CHECK(pOldNode == m_pNodeTail)) return nullptr;
  Node* pNewNode = NewNode(pOldNode, pOldNode->next);
  if (!PTRLIST_CHECK(pNewNode != nullptr)) return nullptr;
  pNewNode->data = data;
  if (pOldNode->next != nullptr) {
    pOldNode->next->prev = pNewNode;
  } else {
    m_pNodeTail = pNewNode;
  }
  pOldNode->next = pNewNode;
  return pNewNode;
}

void CPtrNodeList::RemoveAll() {
  PTRLIST_CHECK(IsPtrListValid());
  for (Node* node = m_pNodeHead; node != nullptr;) {
    Node* next = node->next;
    FreeNode(node);
    node = next;
  }
  m_pNodeHead = nullptr;
  m_pNodeTail = nullptr;
  m_nCount = 0;
}

void*& CPtrNodeList::GetNext(Position& position) const {
  Node* pNode = position;
  PTRLIST_CHECK(pNode != nullptr);
  // Moves on before returning, so position becomes null after the last node while the returned
  // reference belongs to the node just left.
  position = pNode->next;
  return pNode->data;
}

void*& CPtrNodeList::GetAt(Position position) const {
  Node* pNode = position;
  PTRLIST_CHECK(pNode != nullptr);
  return pNode->data;
}

CPtrNodeList::Position CPtrNodeList::Find(void* data, Position after) const {
  // Compares pointer values, not what they point to. Passing the previous result as after finds
  // the next duplicate.
  for (Node* node = after != nullptr ? after->next : m_pNodeHead; node != nullptr; node = node->next) {
    if (node->data == data) return node;
  }
  return nullptr;
}

CPtrNodeList::Position CPtrNodeList::FindIndex(int nIndex) const {
  // A negative index is reported, while one past the end just gives null. With three nodes, index
  // 2 takes two steps from the head.
  if (!PTRLIST_CHECK(nIndex >= 0) || nIndex >= m_nCount) return nullptr;
  Node* node = m_pNodeHead;
  while (nIndex-- > 0) node = node->next;
  return node;
}

CPtrNodeList::Node* CPtrNodeList::NewNode(Node* prev, Node* next) {
  Node* node = new (std::nothrow) Node{next, prev, nullptr};
  if (node == nullptr) return nullptr;
  ++m_nCount;
  PTRLIST_CHECK(m_nCount > 0);
  return node;
}

// Leaves the neighbours' links alone; callers repair them or drop the whole list.
void CPtrNodeList::FreeNode(Node* pNode) {
  if (!PTRLIST_CHECK(pNode != nullptr)) return;
  delete pNode;
  --m_nCount;
  PTRLIST_CHECK(m_nCount >= 0);
}

}  // namespace editor
