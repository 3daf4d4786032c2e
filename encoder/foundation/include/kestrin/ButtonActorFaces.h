#pragma once
// The push-button actor's faces: what a manager calls on the actor, and the
// client face through which the actor tells the manager of clicks.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IKestrinControlActor, 0x1D255A40, 0xDAB9, 0x457D, 0x97, 0x2E, 0xC9, 0x5D, 0x6F, 0xB0, 0x99, 0xB2);
OSTREL_GUID(IID_IKestrinButtonActor, 0x46A03092, 0x86DD, 0x4584, 0x88, 0xC4, 0xE8, 0x6F, 0x44, 0x4F, 0xCD, 0x9B);
OSTREL_GUID(IID_IKestrinButtonActorClient, 0xAE853F51, 0x10FB, 0x430F, 0xA8, 0x3C, 0x59, 0x3A, 0x1C, 0x94, 0xDC, 0x68);

// Enable and show: the flags arrive in the low byte of a 32-bit argument.
struct IKestrinControlActor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Enable(ULONG flag) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE Show(ULONG flag) = 0;    // 4
};

struct IKestrinButtonActor : IKestrinControlActor {
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;               // 5: no operation
  virtual HRESULT STDMETHODCALLTYPE EnableWhole(ULONG flag) = 0;    // 6: the whole 32 bits
  virtual BOOL STDMETHODCALLTYPE IsEnabled() = 0;                   // 7
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;               // 8: no operation
  virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;               // 9: no operation
};

struct IKestrinButtonActorClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ButtonClicked(IUnknown* source, const char* role) = 0;  // 3
};

OSTREL_INTERFACE_ID(IKestrinControlActor, IID_IKestrinControlActor);
OSTREL_INTERFACE_ID(IKestrinButtonActor, IID_IKestrinButtonActor);
OSTREL_INTERFACE_ID(IKestrinButtonActorClient, IID_IKestrinButtonActorClient);
