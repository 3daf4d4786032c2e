#pragma once
// A position in a child collection: on a child, or at the end (after the last
// child). It holds its collection and is kept consistent by it (see
// ChildCollectionBase); an enumerator whose child was removed is invalid.
#include "core/com/AggregatableObject.h"
#include "core/containers/ChildCollectionBase.h"
#include "interfaces/ChildCollections.h"

class ChildEnumerator final : public MultiInterfaceObject<IChildEnumerator, IChildPosition, IChildArrayPosition> {
 public:
  using Position = ChildCollectionBase::Position;

  // A new enumerator of `collection` at `position`, for the caller.
  static HRESULT Create(ChildCollectionBase* collection, Position position, IChildEnumerator** out);

  // Only the position face of the collection's kind (list or array).
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  HRESULT STDMETHODCALLTYPE Next() override;
  HRESULT STDMETHODCALLTYPE Previous() override;
  HRESULT STDMETHODCALLTYPE Skip(long count) override;
  HRESULT STDMETHODCALLTYPE SkipBack(long count) override;
  HRESULT STDMETHODCALLTYPE MoveFirst() override;
  HRESULT STDMETHODCALLTYPE MoveEnd() override;
  BOOL STDMETHODCALLTYPE IsValid() override;
  BOOL STDMETHODCALLTYPE HasCurrent() override;
  HRESULT STDMETHODCALLTYPE GetCurrent(IUnknown** child) override;
  BOOL STDMETHODCALLTYPE IsSamePosition(IChildEnumerator* other) override;
  HRESULT STDMETHODCALLTYPE Clone(IChildEnumerator** copy) override;

  // IChildPosition (list collections): the node, null at the end.
  void* STDMETHODCALLTYPE GetNode() override;
  HRESULT STDMETHODCALLTYPE Invalidate() override;
  BOOL STDMETHODCALLTYPE BelongsTo(IComponentContainer* collection) override;
  // IChildArrayPosition (array collections): the index (the count at the end).
  long STDMETHODCALLTYPE GetIndex() override;

  ChildEnumerator() = default;
  ~ChildEnumerator() override;

 private:
  friend class ChildCollectionBase;

  ChildCollectionBase* collection_ = nullptr;  // held through its owner
  Position position_ = 0;
  bool valid_ = false;
  // The collection's list of its live enumerators.
  ChildEnumerator* previous_ = nullptr;
  ChildEnumerator* next_ = nullptr;
};
