#pragma once
// The child collection of container components: children in insertion order
// in a linked list; enumerators answer IChildPosition.
#include "core/collections/PointerList.h"
#include "core/containers/ChildCollectionBase.h"

class ChildCollection : public ChildCollectionBase {
 public:
  // `owner`: the component's controlling IUnknown (not held).
  explicit ChildCollection(IUnknown* owner) : ChildCollectionBase(owner) {}
  ~ChildCollection() override;

  long STDMETHODCALLTYPE GetCount() override;

  Position FirstPosition() const override;
  Position EndPosition() const override;
  bool IsEnd(Position position) const override;
  Position PositionAfter(Position child) const override;
  bool PositionBefore(Position position, Position* before) const override;
  IUnknown* ChildAt(Position child) const override;
  bool UsesIndexPositions() const override { return false; }

 protected:
  void SetChildAt(Position child, IUnknown* value) override;
  Position PositionOfIndex(long index) const override;
  Position PositionOf(IUnknown* child) const override;
  bool StoreBefore(Position position, IUnknown* child, Position* added) override;
  void Erase(Position child) override;
  void FreeStorage() override {}  // the list frees its nodes when it goes
  Position FollowInsertion(Position enumerator, Position) const override { return enumerator; }
  Position FollowRemoval(Position enumerator, Position) const override { return enumerator; }

 private:
  PointerList children_;  // IUnknown*, each holding the collection's reference
  // The place of the last index looked up; null after any change.
  mutable PointerList::Node* lastNode_ = nullptr;
  mutable long lastIndex_ = 0;
};
