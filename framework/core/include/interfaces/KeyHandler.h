#pragma once
// The face a key handler registers with the focus manager (AddKeyHandler):
// the manager offers it every key before the clients and the focused
// component see it.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/Input.h"

OSTREL_GUID(IID_IKeyHandler, 0xBFD86DA6, 0x672F, 0x49F2, 0x8F, 0x6B, 0x11, 0x87, 0xB3, 0x6B, 0xBF, 0x12);

struct IKeyHandler : IUnknown {
  // 3: S_OK when the key was taken; E_FAIL passes it on.
  virtual HRESULT STDMETHODCALLTYPE HandleKey(const KeyEvent* key) = 0;
};

OSTREL_INTERFACE_ID(IKeyHandler, IID_IKeyHandler);
