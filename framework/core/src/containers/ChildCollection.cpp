/*
 * Stores a container's children in a linked list, where a position is the address of a node and 0
 * marks the end. Inserting or erasing leaves other nodes where they are, so their positions stay
 * valid. Access by index has to walk the list, and PositionOfIndex shortens this by remembering
 * the last node it found in lastNode_ and lastIndex_; StoreBefore and Erase must reset that
 * memory.
 */
#include "core/containers/ChildCollection.h"

#include <cstdlib>
#include <new>

namespace {

using Node = PointerList::Node;

Node* NodeOf(ChildCollectionBase::Position position) { return reinterpret_cast<Node*>(position); }
// A null node becomes 0, so an empty list or a failed search turns into the end position without a
// special case.
ChildCollectionBase::Position PositionOfNode(Node* node) { return reinterpret_cast<ChildCollectionBase::Position>(node); }

}  // namespace

ChildCollection::~ChildCollection() { RemoveAll(); }

long ChildCollection::GetCount() { return children_.GetCount(); }

ChildCollection::Position ChildCollection::FirstPosition() const { return PositionOfNode(children_.GetHeadPosition()); }

ChildCollection::Position ChildCollection::EndPosition() const { return 0; }

bool ChildCollection::IsEnd(Position position) const { return position == 0; }

ChildCollection::Position ChildCollection::PositionAfter(Position child) const {
  return PositionOfNode(NodeOf(child)->next);
}

bool ChildCollection::PositionBefore(Position position, Position* before) const {
  // The end has no node to step back from, so the tail is its predecessor; null means that nothing
  // comes before.
  Node* node = IsEnd(position) ? children_.GetTailPosition() : NodeOf(position)->prev;
  if (!node) return false;
  *before = PositionOfNode(node);
  return true;
}

IUnknown* ChildCollection::ChildAt(Position child) const {
  return static_cast<IUnknown*>(children_.GetAt(NodeOf(child)));
}

void ChildCollection::SetChildAt(Position child, IUnknown* value) { children_.SetAt(NodeOf(child), value); }

ChildCollection::Position ChildCollection::PositionOfIndex(long index) const {
  const long count = children_.GetCount();
  if (index < 0 || index >= count) return EndPosition();
  // Callers walk the children by index, one after another: starting from the
  // last place asked for keeps such a walk linear in the count.
  Node* node = children_.GetHeadPosition();
  long at = 0;
  // Picks the nearest of head, tail and last node. With 10 children, index 6 and lastIndex_ 5, the
  // head is 6 steps away, the tail 3 and the last node 1, so the walk starts there.
  if (count - 1 - index < index - at) {
    node = children_.GetTailPosition();
    at = count - 1;
  }
  if (lastNode_ != nullptr && std::labs(index - lastIndex_) < std::labs(index - at)) {
    node = lastNode_;
    at = lastIndex_;
  }
  for (; at < index; ++at) node = node->next;
  for (; at > index; --at) node = node->prev;
  lastNode_ = node;
  lastIndex_ = index;
  return PositionOfNode(node);
}

ChildCollection::Position ChildCollection::PositionOf(IUnknown* child) const {
  return PositionOfNode(children_.Find(child));
}

bool ChildCollection::StoreBefore(Position position, IUnknown* child, Position* added) {
  try {
    Node* node = IsEnd(position) ? children_.AddTail(child) : children_.InsertBefore(NodeOf(position), child);
    // An insertion can shift the index of the remembered node, so lastIndex_ would no longer match
    // it.
    lastNode_ = nullptr;
    *added = PositionOfNode(node);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void ChildCollection::Erase(Position child) {
  // The remembered node may be the one erased, and a later walk from it would read freed memory.
  lastNode_ = nullptr;
  children_.RemoveAt(NodeOf(child));
}
