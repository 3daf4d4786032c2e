#pragma once
// The host's service registry, answered by every site and factory of the host.
// A declared id yields one shared instance through any site: created on its
// first request and sited once before it is handed out. Withdrawing releases
// it; a later declaration makes a new one.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IServiceRegistry, 0x919DBA72, 0xAED0, 0x11D3, 0xB6, 0x4F, 0x00, 0x10, 0x5A, 0x12, 0x11, 0x85);

struct IServiceRegistry : IUnknown {
  // 3: S_OK when the id is declared, S_FALSE when not.
  virtual HRESULT STDMETHODCALLTYPE IsDeclared(REFCLSID id) = 0;
  // 4: hands out `instance` (held) for every later request of the id that is
  // not declared; a null instance removes the registration.
  virtual HRESULT STDMETHODCALLTYPE RegisterInstance(REFCLSID id, IUnknown* instance) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() { return E_NOTIMPL; }               // 5: no operation
  virtual HRESULT STDMETHODCALLTYPE Reserved6() { return E_NOTIMPL; }               // 6: no operation
  virtual HRESULT STDMETHODCALLTYPE Declare(REFCLSID id) = 0;      // 7
  virtual HRESULT STDMETHODCALLTYPE Reserved8() { return E_NOTIMPL; }               // 8: no operation
  virtual HRESULT STDMETHODCALLTYPE Reserved9() { return E_NOTIMPL; }               // 9: no operation
  // 10: S_FALSE when the id was not declared.
  virtual HRESULT STDMETHODCALLTYPE Withdraw(REFCLSID id) = 0;
};
OSTREL_INTERFACE_ID(IServiceRegistry, IID_IServiceRegistry);
