#pragma once
// Named properties of three kinds: 32-bit numbers, buffers and texts (a
// buffer holding the characters and their NUL). Names are compared exactly;
// entries keep the order of their first insertion. A missing name gives E_FAIL.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/Buffer.h"

// The id names the interface and, through a factory, the class of a new list.
OSTREL_MAKER_GUID(IID_IKSOPropertyList, 0x00001302);
OSTREL_MAKER_GUID(IID_IKSOPropertyListRemoval, 0x00001303);

// Names handed out by the enumerations belong to the list and stay valid while
// the entry lives; buffers are handed out with a reference for the caller.
struct IKSOPropertyList : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetPropertyULONG32(const char* name, ULONG32 value) = 0;          // 3
  virtual HRESULT STDMETHODCALLTYPE GetPropertyULONG32(const char* name, ULONG32* value) = 0;         // 4
  virtual HRESULT STDMETHODCALLTYPE GetFirstPropertyULONG32(const char** name, ULONG32* value) = 0;   // 5
  virtual HRESULT STDMETHODCALLTYPE GetNextPropertyULONG32(const char** name, ULONG32* value) = 0;    // 6
  virtual HRESULT STDMETHODCALLTYPE SetPropertyBuffer(const char* name, IKSOBuffer* value) = 0;       // 7
  virtual HRESULT STDMETHODCALLTYPE GetPropertyBuffer(const char* name, IKSOBuffer** value) = 0;      // 8
  virtual HRESULT STDMETHODCALLTYPE GetFirstPropertyBuffer(const char** name, IKSOBuffer** value) = 0;  // 9
  virtual HRESULT STDMETHODCALLTYPE GetNextPropertyBuffer(const char** name, IKSOBuffer** value) = 0;   // 10
  virtual HRESULT STDMETHODCALLTYPE SetPropertyCString(const char* name, IKSOBuffer* value) = 0;      // 11
  virtual HRESULT STDMETHODCALLTYPE GetPropertyCString(const char* name, IKSOBuffer** value) = 0;     // 12
  virtual HRESULT STDMETHODCALLTYPE GetFirstPropertyCString(const char** name, IKSOBuffer** value) = 0;  // 13
  virtual HRESULT STDMETHODCALLTYPE GetNextPropertyCString(const char** name, IKSOBuffer** value) = 0;   // 14
};

struct IKSOPropertyListRemoval : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE RemoveProperty(const char* name) = 0;          // 3: all three kinds
  virtual HRESULT STDMETHODCALLTYPE RemovePropertyULONG32(const char* name) = 0;   // 4
  virtual HRESULT STDMETHODCALLTYPE RemovePropertyBuffer(const char* name) = 0;    // 5
  virtual HRESULT STDMETHODCALLTYPE RemovePropertyCString(const char* name) = 0;   // 6
};

OSTREL_INTERFACE_ID(IKSOPropertyList, IID_IKSOPropertyList);
OSTREL_INTERFACE_ID(IKSOPropertyListRemoval, IID_IKSOPropertyListRemoval);
