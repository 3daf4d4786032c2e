/*
 * Backs a fake container with a vector of children. Append adds at the end, GetAt reads by index,
 * GetFirst and GetLast are built on GetAt, and RemoveAll empties the list. Operations that work
 * through an enumerator answer E_NOTIMPL, so a caller walks the list with GetCount and GetAt.
 */
#pragma once
// A child list for fakes that are containers (the host's root container, XML
// elements): keeps its children in order; the positional operations are not
// offered. List it among a MultiInterfaceObject's interfaces.
#include <vector>

#include "core/com/InterfacePtr.h"
#include "interfaces/ComponentContainer.h"

class FakeChildList : public IComponentContainer {
 public:
  BOOL STDMETHODCALLTYPE IsEmpty() override { return children_.empty(); }
  long STDMETHODCALLTYPE GetCount() override { return static_cast<long>(children_.size()); }
  HRESULT STDMETHODCALLTYPE EnumerateFromFirst(IChildEnumerator** out) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumerateFromEnd(IChildEnumerator** out) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Find(IUnknown* child, IChildEnumerator** position) override { return E_NOTIMPL; }
  // The out pointer is cleared before the range check, so a bad index gives E_FAIL and null. With
  // two children, indexes 0 and 1 succeed and 2 fails.
  HRESULT STDMETHODCALLTYPE GetAt(long index, IUnknown** child) override {
    if (!child) return E_POINTER;
    *child = nullptr;
    if (index < 0 || index >= GetCount()) return E_FAIL;
    children_[static_cast<size_t>(index)].AddRefTo(child);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetFirst(IUnknown** child) override { return GetAt(0, child); }
  // On an empty list the index becomes 0 - 1 = -1, which GetAt turns down with E_FAIL.
  HRESULT STDMETHODCALLTYPE GetLast(IUnknown** child) override { return GetAt(GetCount() - 1, child); }
  HRESULT STDMETHODCALLTYPE InsertBefore(IChildEnumerator* position, IUnknown* child) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Prepend(IUnknown* child) override { return E_NOTIMPL; }
  // Asks neither CanAdd nor OnAdded, and a child appended twice is listed twice.
  HRESULT STDMETHODCALLTYPE Append(IUnknown* child) override {
    if (!child) return E_INVALIDARG;
    children_.emplace_back(child);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Replace(IChildEnumerator* position, IUnknown* child) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveAt(IChildEnumerator* position) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveFirst() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveLast() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveAll() override {
    children_.clear();
    return S_OK;
  }
  void STDMETHODCALLTYPE DestroyCollection(unsigned flags) override {}
  BOOL STDMETHODCALLTYPE CanAdd(IUnknown* child) override { return TRUE; }
  HRESULT STDMETHODCALLTYPE OnAdded(IUnknown* child) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnRemoved(IUnknown* child) override { return S_OK; }

 private:
  std::vector<InterfacePtr<IUnknown>> children_;
};
// Carries the container interface's id, not one of its own, because the class stands in for that
// interface in a base list.
OSTREL_INTERFACE_ID(FakeChildList, IID_IComponentContainer);
