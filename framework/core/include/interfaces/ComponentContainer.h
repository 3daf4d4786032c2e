#pragma once
// The child list of a container component (and of an XML element), and the
// enumerators that mark positions in it.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IComponentContainer, 0x1F278782, 0xB3DB, 0x11D3, 0x88, 0x02, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);
OSTREL_GUID(IID_IChildEnumerator, 0xE636D295, 0xFF70, 0x11D3, 0x94, 0xF0, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
OSTREL_GUID(IID_IChildPosition, 0x2B628263, 0x040F, 0x11D4, 0x94, 0xF0, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);

struct IComponentContainer;

// A position in one collection: on a child, or at the end (after the last
// child). Results are S_OK while the enumerator is valid, else E_FAIL.
struct IChildEnumerator : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Next() = 0;               // 3
  virtual HRESULT STDMETHODCALLTYPE Previous() = 0;           // 4
  virtual HRESULT STDMETHODCALLTYPE Skip(long count) = 0;     // 5
  virtual HRESULT STDMETHODCALLTYPE SkipBack(long count) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE MoveFirst() = 0;          // 7
  virtual HRESULT STDMETHODCALLTYPE MoveEnd() = 0;            // 8
  virtual BOOL STDMETHODCALLTYPE IsValid() = 0;               // 9
  virtual BOOL STDMETHODCALLTYPE HasCurrent() = 0;            // 10
  virtual HRESULT STDMETHODCALLTYPE GetCurrent(IUnknown** child) = 0;  // 11
  virtual BOOL STDMETHODCALLTYPE IsSamePosition(IChildEnumerator* other) = 0;  // 12
  virtual HRESULT STDMETHODCALLTYPE Clone(IChildEnumerator** copy) = 0;      // 13
};

// The collection's own view of an enumerator of a linked child list.
struct IChildPosition : IUnknown {
  virtual void* STDMETHODCALLTYPE GetNode() = 0;                              // 3
  virtual HRESULT STDMETHODCALLTYPE Invalidate() = 0;                         // 4
  virtual BOOL STDMETHODCALLTYPE BelongsTo(IComponentContainer* collection) = 0;  // 5
};

// Children are kept as their IUnknown, one reference each, in insertion order.
struct IComponentContainer : IUnknown {
  virtual BOOL STDMETHODCALLTYPE IsEmpty() = 0;                                  // 3
  virtual long STDMETHODCALLTYPE GetCount() = 0;                                 // 4
  virtual HRESULT STDMETHODCALLTYPE EnumerateFromFirst(IChildEnumerator** out) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE EnumerateFromEnd(IChildEnumerator** out) = 0;    // 6
  virtual HRESULT STDMETHODCALLTYPE Find(IUnknown* child, IChildEnumerator** position) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE GetAt(long index, IUnknown** child) = 0;     // 8
  virtual HRESULT STDMETHODCALLTYPE GetFirst(IUnknown** child) = 0;              // 9
  virtual HRESULT STDMETHODCALLTYPE GetLast(IUnknown** child) = 0;               // 10
  virtual HRESULT STDMETHODCALLTYPE InsertBefore(IChildEnumerator* position, IUnknown* child) = 0;  // 11
  virtual HRESULT STDMETHODCALLTYPE Prepend(IUnknown* child) = 0;                // 12
  virtual HRESULT STDMETHODCALLTYPE Append(IUnknown* child) = 0;                 // 13
  virtual HRESULT STDMETHODCALLTYPE Replace(IChildEnumerator* position, IUnknown* child) = 0;  // 14
  virtual HRESULT STDMETHODCALLTYPE RemoveAt(IChildEnumerator* position) = 0;    // 15
  virtual HRESULT STDMETHODCALLTYPE RemoveFirst() = 0;                           // 16
  virtual HRESULT STDMETHODCALLTYPE RemoveLast() = 0;                            // 17
  virtual HRESULT STDMETHODCALLTYPE RemoveAll() = 0;                             // 18
  // 19: the collection's deleting destructor (bit 0 of flags frees it). Named
  // apart from AggregatableObject::Destroy, which a component embedding the
  // collection also has.
  virtual void STDMETHODCALLTYPE DestroyCollection(unsigned flags) = 0;
  // 20-22: hooks of the collection's owner.
  virtual BOOL STDMETHODCALLTYPE CanAdd(IUnknown* child) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnAdded(IUnknown* child) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnRemoved(IUnknown* child) = 0;
};

OSTREL_INTERFACE_ID(IComponentContainer, IID_IComponentContainer);
OSTREL_INTERFACE_ID(IChildEnumerator, IID_IChildEnumerator);
OSTREL_INTERFACE_ID(IChildPosition, IID_IChildPosition);
