#pragma once
// A position in a ChildList: on a child, or at the end (after the last child).
// It holds its list; see ChildList for what happens when its child goes.
#include <cstdint>

#include "ChildList.h"

class ChildListEnumerator final : public MultiInterfaceObject<IChildEnumerator, IChildPosition> {
 public:
  // Serial 0 is the end position.
  void Init(ChildList* list, std::uintptr_t serial);

  // IChildEnumerator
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

  // IChildPosition
  void* STDMETHODCALLTYPE GetNode() override;
  HRESULT STDMETHODCALLTYPE Invalidate() override;
  BOOL STDMETHODCALLTYPE BelongsTo(IComponentContainer* collection) override;

  // The index of the position in its list (the count at the end), or -1 when
  // the enumerator is invalid or its child is gone.
  long Index();

 private:
  void SetIndex(long index);  // -1 invalidates

  InterfacePtr<IComponentContainer> holder_;
  ChildList* list_ = nullptr;
  std::uintptr_t serial_ = 0;
  bool valid_ = false;
};
