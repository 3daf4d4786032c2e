/*
 * Stores a container's children in an array, where a position is simply an index and the count
 * marks the end. Inserting or erasing shifts later children, so FollowInsertion and FollowRemoval
 * correct the positions of running enumerations.
 */
#include "core/containers/ChildArray.h"

#include <new>

// RemoveAll must run here, while children_ still exists; a base destructor would be too late.
ChildArray::~ChildArray() { RemoveAll(); }

long ChildArray::GetCount() { return children_.GetCount(); }

ChildArray::Position ChildArray::EndPosition() const { return children_.GetCount(); }

bool ChildArray::IsEnd(Position position) const { return position >= children_.GetCount(); }

// Positions past the end count as the end: with three children, 7 gives 2, as 3 does.
bool ChildArray::PositionBefore(Position position, Position* before) const {
  if (position <= 0 || children_.GetCount() == 0) return false;
  *before = position > children_.GetCount() ? children_.GetCount() - 1 : position - 1;
  return true;
}

IUnknown* ChildArray::ChildAt(Position child) const {
  return static_cast<IUnknown*>(children_[static_cast<int>(child)]);
}

void ChildArray::SetChildAt(Position child, IUnknown* value) { children_[static_cast<int>(child)] = value; }

ChildArray::Position ChildArray::PositionOf(IUnknown* child) const {
  Position index = 0;
  while (index < children_.GetCount() && children_[static_cast<int>(index)] != child) ++index;
  // A child that is not found yields the count, which IsEnd recognises.
  return index;
}

bool ChildArray::StoreBefore(Position position, IUnknown* child, Position* added) {
  const int index = IsEnd(position) ? children_.GetCount() : static_cast<int>(position);
  try {
    children_.InsertAt(index, child);
  } catch (const std::bad_alloc&) {
    return false;
  }
  *added = index;
  return true;
}

void ChildArray::Erase(Position child) { children_.RemoveAt(static_cast<int>(child)); }

void ChildArray::FreeStorage() { children_.SetSize(0); }

ChildArray::Position ChildArray::FollowInsertion(Position enumerator, Position added) const {
  // An enumerator at 2 moves to 3 when a child is added at 2, so it stays on the same child.
  return enumerator >= added ? enumerator + 1 : enumerator;
}

ChildArray::Position ChildArray::FollowRemoval(Position enumerator, Position removed) const {
  // An enumerator on the removed child keeps its index, which now names the next child.
  return enumerator > removed ? enumerator - 1 : enumerator;
}
