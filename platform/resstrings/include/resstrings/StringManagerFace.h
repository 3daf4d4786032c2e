#pragma once
// The resource-string manager of qvrs3260.dll (Common\ folder, or beside the
// program): string tables of registered modules, addressed by 32-bit ids
// whose upper half is the module number. Entry:
//   HRESULT __cdecl QVCreateInstance(IQVStringManager** manager)
// fills a new manager with one reference.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_MAKER_GUID(IID_IQVStringManager, 0x7A3C5E20);

struct IQVStringManager : IUnknown {
  // A second module under a number replaces the first.
  virtual HRESULT STDMETHODCALLTYPE AddModule(HMODULE module, unsigned short number) = 0;  // 3
  // S_FALSE when the module was not registered.
  virtual HRESULT STDMETHODCALLTYPE RemoveModule(HMODULE module) = 0;  // 4
  // String (id & 0xFFFF) of the module registered under (id >> 16) into
  // `buffer` (`size` bytes, terminator included): the characters copied, 0
  // for none.
  virtual int STDMETHODCALLTYPE LoadText(unsigned id, char* buffer, int size) = 0;  // 5
};
OSTREL_INTERFACE_ID(IQVStringManager, IID_IQVStringManager);

using QVCreateInstanceProc = HRESULT(__cdecl*)(IQVStringManager** manager);
