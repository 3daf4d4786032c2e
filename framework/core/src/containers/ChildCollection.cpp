#include "core/containers/ChildCollection.h"

#include <new>

namespace {

using Node = PointerList::Node;

Node* NodeOf(ChildCollectionBase::Position position) { return reinterpret_cast<Node*>(position); }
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
  return PositionOfNode(children_.FindIndex(index));
}

ChildCollection::Position ChildCollection::PositionOf(IUnknown* child) const {
  return PositionOfNode(children_.Find(child));
}

bool ChildCollection::StoreBefore(Position position, IUnknown* child, Position* added) {
  try {
    Node* node = IsEnd(position) ? children_.AddTail(child) : children_.InsertBefore(NodeOf(position), child);
    *added = PositionOfNode(node);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void ChildCollection::Erase(Position child) { children_.RemoveAt(NodeOf(child)); }
