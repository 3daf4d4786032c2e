#pragma once
// The child collection of menu buttons: children in an array; positions are
// indexes and enumerators answer IChildArrayPosition. An enumerator stays on
// its child when children before it are inserted or removed.
#include "core/collections/PointerArray.h"
#include "core/containers/ChildCollectionBase.h"

class ChildArray : public ChildCollectionBase {
 public:
  // `owner`: the component's controlling IUnknown (not held).
  explicit ChildArray(IUnknown* owner) : ChildCollectionBase(owner) {}
  ~ChildArray() override;

  long STDMETHODCALLTYPE GetCount() override;

  Position FirstPosition() const override { return 0; }
  Position EndPosition() const override;
  bool IsEnd(Position position) const override;
  Position PositionAfter(Position child) const override { return child + 1; }
  bool PositionBefore(Position position, Position* before) const override;
  IUnknown* ChildAt(Position child) const override;
  bool UsesIndexPositions() const override { return true; }

 protected:
  void SetChildAt(Position child, IUnknown* value) override;
  Position PositionOfIndex(long index) const override { return index; }
  Position PositionOf(IUnknown* child) const override;
  bool StoreBefore(Position position, IUnknown* child, Position* added) override;
  void Erase(Position child) override;
  void FreeStorage() override;
  Position FollowInsertion(Position enumerator, Position added) const override;
  Position FollowRemoval(Position enumerator, Position removed) const override;

 private:
  PointerArray children_;  // IUnknown*, each holding the collection's reference
};
