#pragma once
// The host's component lists (list A disposes at once, list B on a later
// turn) and the directory that maps a key object to the object to dispose.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(CLSID_ComponentListA, 0x3957FD05, 0x0A57, 0x11D4, 0x94, 0xF1, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
OSTREL_GUID(CLSID_ComponentListB, 0x3957FD06, 0x0A57, 0x11D4, 0x94, 0xF1, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
OSTREL_GUID(IID_IComponentList, 0x3957FD03, 0x0A57, 0x11D4, 0x94, 0xF1, 0x00, 0xD0, 0xB7, 0x10, 0x35, 0x50);
OSTREL_GUID(CLSID_ComponentDirectory, 0x29990B74, 0xE7A9, 0x466F, 0x96, 0x3B, 0x54, 0x19, 0x45, 0x0F, 0x45, 0xB4);
OSTREL_GUID(IID_IComponentDirectory, 0x19F880F5, 0x4AAB, 0x4241, 0x97, 0x5B, 0x7B, 0x14, 0x45, 0xE7, 0x0A, 0x0C);

struct IComponentList : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Dispose(IUnknown* component) = 0;       // 3
  virtual HRESULT STDMETHODCALLTYPE Discard(IUnknown* component) = 0;       // 4
  virtual HRESULT STDMETHODCALLTYPE DisposeObject(IUnknown* object) = 0;    // 5: an object from the directory
};

struct IComponentDirectory : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }                        // 3: no operation
  virtual HRESULT STDMETHODCALLTYPE Lookup(IUnknown* key, IUnknown** object) = 0;  // 4
};

OSTREL_INTERFACE_ID(IComponentList, IID_IComponentList);
OSTREL_INTERFACE_ID(IComponentDirectory, IID_IComponentDirectory);
