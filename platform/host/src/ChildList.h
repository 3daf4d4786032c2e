#pragma once
// IComponentContainer over a list of children, for objects of the host that
// hold children (the root container, XML elements). Children are kept as
// their IUnknown, one reference each, in insertion order.
//
// Positions are enumerators. Each child entry carries a serial number that is
// never reused, and an enumerator remembers the serial of its child (0 for
// the end position): an enumerator whose child was removed by any road
// becomes invalid instead of pointing at another child.
//
// The embedding class supplies IUnknown (the list's slots 0-2 must reach the
// object's identity) and may override the CanAdd/OnAdded/OnRemoved hooks.
#include <cstdint>
#include <vector>

#include "ComSupport.h"
#include "interfaces/ComponentContainer.h"

class ChildList : public IComponentContainer {
 public:
  BOOL STDMETHODCALLTYPE IsEmpty() override;
  long STDMETHODCALLTYPE GetCount() override;
  HRESULT STDMETHODCALLTYPE EnumerateFromFirst(IChildEnumerator** out) override;
  HRESULT STDMETHODCALLTYPE EnumerateFromEnd(IChildEnumerator** out) override;
  HRESULT STDMETHODCALLTYPE Find(IUnknown* child, IChildEnumerator** position) override;
  HRESULT STDMETHODCALLTYPE GetAt(long index, IUnknown** child) override;
  HRESULT STDMETHODCALLTYPE GetFirst(IUnknown** child) override;
  HRESULT STDMETHODCALLTYPE GetLast(IUnknown** child) override;
  // At the end position the child is appended.
  HRESULT STDMETHODCALLTYPE InsertBefore(IChildEnumerator* position, IUnknown* child) override;
  HRESULT STDMETHODCALLTYPE Prepend(IUnknown* child) override;
  HRESULT STDMETHODCALLTYPE Append(IUnknown* child) override;
  HRESULT STDMETHODCALLTYPE Replace(IChildEnumerator* position, IUnknown* child) override;
  HRESULT STDMETHODCALLTYPE RemoveAt(IChildEnumerator* position) override;
  HRESULT STDMETHODCALLTYPE RemoveFirst() override;
  HRESULT STDMETHODCALLTYPE RemoveLast() override;
  HRESULT STDMETHODCALLTYPE RemoveAll() override;
  // The list's storage lives as long as its object (reference counted), so
  // this only removes every child.
  void STDMETHODCALLTYPE DestroyCollection(unsigned flags) override;
  BOOL STDMETHODCALLTYPE CanAdd(IUnknown* child) override { return TRUE; }
  HRESULT STDMETHODCALLTYPE OnAdded(IUnknown* child) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnRemoved(IUnknown* child) override { return S_OK; }

  // For enumerators: the index of the child with the serial, or -1.
  long IndexOf(std::uintptr_t serial) const;
  std::uintptr_t SerialAt(long index) const { return children_[index].serial; }
  IUnknown* ChildAt(long index) const { return children_[index].child.Get(); }

 protected:
  ChildList() = default;
  ~ChildList() = default;
  // Removes every child without the hooks; for the owner's shutdown.
  void DropAll();

 private:
  struct Entry {
    InterfacePtr<IUnknown> child;
    std::uintptr_t serial;
  };

  // The index an enumerator of this list stands on (count for the end);
  // E_INVALIDARG for foreign or invalid positions.
  HRESULT PositionIndex(IChildEnumerator* position, long& index);
  HRESULT InsertAt(long index, IUnknown* child);
  HRESULT RemoveIndex(long index);
  HRESULT MakeEnumerator(std::uintptr_t serial, IChildEnumerator** out);

  std::vector<Entry> children_;
  std::uintptr_t nextSerial_ = 1;
};
