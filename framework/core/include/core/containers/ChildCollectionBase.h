#pragma once
// The common part of the two child collections (ChildCollection over a linked
// list, ChildArray over an array): IComponentContainer with its argument
// checks, references and hooks, over a few storage primitives. The collection
// is a part of its owner: its IUnknown slots reach the owner's.
//
// Enumerators register with their collection, which keeps them consistent:
// an enumerator whose child is removed, by any road, becomes invalid and never
// touches storage that no longer holds its child.
#include <cstdint>

#include "core/com/FacePart.h"
#include "interfaces/ComponentContainer.h"

class ChildEnumerator;

class ChildCollectionBase : public FacePart<IComponentContainer> {
 public:
  // A place in the storage: a list node or an array index.
  using Position = std::intptr_t;

  ChildCollectionBase(const ChildCollectionBase&) = delete;
  ChildCollectionBase& operator=(const ChildCollectionBase&) = delete;

  BOOL STDMETHODCALLTYPE IsEmpty() override;
  HRESULT STDMETHODCALLTYPE EnumerateFromFirst(IChildEnumerator** out) override;
  HRESULT STDMETHODCALLTYPE EnumerateFromEnd(IChildEnumerator** out) override;
  HRESULT STDMETHODCALLTYPE Find(IUnknown* child, IChildEnumerator** position) override;
  HRESULT STDMETHODCALLTYPE GetAt(long index, IUnknown** child) override;
  HRESULT STDMETHODCALLTYPE GetFirst(IUnknown** child) override;
  HRESULT STDMETHODCALLTYPE GetLast(IUnknown** child) override;
  // At the end position the child is appended, in both variants.
  HRESULT STDMETHODCALLTYPE InsertBefore(IChildEnumerator* position, IUnknown* child) override;
  HRESULT STDMETHODCALLTYPE Prepend(IUnknown* child) override;
  HRESULT STDMETHODCALLTYPE Append(IUnknown* child) override;
  // Replace and RemoveAt need a position on a child of this collection:
  // E_INVALIDARG otherwise, and nothing changes.
  HRESULT STDMETHODCALLTYPE Replace(IChildEnumerator* position, IUnknown* child) override;
  HRESULT STDMETHODCALLTYPE RemoveAt(IChildEnumerator* position) override;
  HRESULT STDMETHODCALLTYPE RemoveFirst() override;
  HRESULT STDMETHODCALLTYPE RemoveLast() override;
  HRESULT STDMETHODCALLTYPE RemoveAll() override;
  // Empties the collection and frees its storage; the collection's own memory
  // belongs to its owner.
  void STDMETHODCALLTYPE DestroyCollection(unsigned flags) override;
  // Hooks for the owner's own collection class; the defaults accept every
  // child and do nothing.
  BOOL STDMETHODCALLTYPE CanAdd(IUnknown* child) override;
  HRESULT STDMETHODCALLTYPE OnAdded(IUnknown* child) override;
  HRESULT STDMETHODCALLTYPE OnRemoved(IUnknown* child) override;

  // Removes every child without the hooks, for an owner's shutdown: hooks
  // would act on an owner that is going. The collection is empty before the
  // first child is released, so a child that reaches back into it as it goes
  // finds nothing to remove.
  void DropAll();

  // Storage primitives, also used by the enumerators. Positions given to them
  // are live: a child's place, or the end where noted.
  virtual Position FirstPosition() const = 0;  // the end when empty
  virtual Position EndPosition() const = 0;
  virtual bool IsEnd(Position position) const = 0;
  virtual Position PositionAfter(Position child) const = 0;  // may be the end
  // The child before `position` (which may be the end); false before the first.
  virtual bool PositionBefore(Position position, Position* before) const = 0;
  virtual IUnknown* ChildAt(Position child) const = 0;

  // Whether enumerators answer IChildArrayPosition rather than IChildPosition.
  virtual bool UsesIndexPositions() const = 0;

 protected:
  // `owner`: the component's controlling IUnknown (not held).
  explicit ChildCollectionBase(IUnknown* owner);
  // The storage classes empty themselves in their destructors, where the
  // hooks are their own defaults: owners whose hooks must see the children go
  // call RemoveAll while they are still whole (in Shutdown).
  virtual ~ChildCollectionBase() = default;

  virtual void SetChildAt(Position child, IUnknown* value) = 0;
  virtual Position PositionOfIndex(long index) const = 0;
  virtual Position PositionOf(IUnknown* child) const = 0;  // the first match, or the end
  // Stores `child` before `position` (the end appends). False when memory ran out.
  virtual bool StoreBefore(Position position, IUnknown* child, Position* added) = 0;
  virtual void Erase(Position child) = 0;
  virtual void FreeStorage() = 0;
  // How an enumerator's position follows an insertion or a removal elsewhere.
  virtual Position FollowInsertion(Position enumerator, Position added) const = 0;
  virtual Position FollowRemoval(Position enumerator, Position removed) const = 0;

  // Takes the child at `position` out: enumerators on it become invalid, the
  // others follow; then OnRemoved and the collection's reference is released.
  void RemoveChildAt(Position position);

 private:
  friend class ChildEnumerator;

  HRESULT NewEnumerator(Position position, IChildEnumerator** out);
  // The storage position of an enumerator of this collection, or E_INVALIDARG
  // for a null, foreign or invalid one.
  HRESULT PositionFrom(IChildEnumerator* enumerator, Position* position);
  HRESULT Insert(Position before, IUnknown* child);
  HRESULT GetChild(Position position, IUnknown** child);
  // Erases the child at `position` and hands over the collection's reference:
  // enumerators on it become invalid, the others follow.
  IUnknown* TakeOut(Position position);

  void Register(ChildEnumerator* enumerator);
  void Unregister(ChildEnumerator* enumerator);

  ChildEnumerator* enumerators_ = nullptr;  // intrusive list of live enumerators
};
