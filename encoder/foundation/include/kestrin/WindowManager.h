#pragma once
// The meeting point of actors and window managers: a manager answers
// IKestrinWindowManager; actors find it by its short name through the one
// shared IManagerRegistry.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IKestrinWindowManager, 0x4AF8581D, 0x8169, 0x4556, 0xA8, 0x02, 0xFF, 0x31, 0xCF, 0x67, 0xA5, 0xC6);
OSTREL_GUID(IID_IManagerRegistry, 0x615FBB9B, 0xD65D, 0x45F1, 0xBE, 0x34, 0xC5, 0xC7, 0x2F, 0x28, 0xE2, 0x34);
OSTREL_GUID(CLSID_ManagerRegistry, 0x67C8277B, 0xC6F6, 0x45C4, 0x88, 0xA7, 0xC9, 0xD6, 0xA2, 0x83, 0xE2, 0x8E);

struct IKestrinWindowManager : IUnknown {
  // 3: E_FAIL for a null actor. A role naming a control the manager drives
  // makes it keep the actor (owning); other roles succeed unheard.
  virtual HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) = 0;
  // 4: releases the actor kept under the role; actors pass a null actor.
  virtual HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;  // 5: not called by actors
  virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;  // 6: not called by actors
  // 7: the window's value; the slider actor takes keyboard steps only while
  // it is non-zero.
  virtual ULONG STDMETHODCALLTYPE GetWindowValue() = 0;
};

struct IManagerRegistry : IUnknown {
  // 3: the manager of the short name (exact, case-sensitive), made through
  // the registry's factory; E_FAIL for an unknown name, *out untouched.
  virtual HRESULT STDMETHODCALLTYPE FindManager(const char* name, IUnknown** out) = 0;
};

OSTREL_INTERFACE_ID(IKestrinWindowManager, IID_IKestrinWindowManager);
OSTREL_INTERFACE_ID(IManagerRegistry, IID_IManagerRegistry);
