#pragma once
// The client face through which a spinner's actor reports its steps to the
// window manager; the manager drives the actor as an IKestrinControlActor.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IKestrinSpinnerActorClient, 0x228A3CB1, 0x36CB, 0x4BDF, 0xAA, 0xC7, 0xA9, 0xF4, 0xB8, 0x21, 0x2E, 0x2F);

// `spinner` is the spinner control; the role is the spinner's.
struct IKestrinSpinnerActorClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SpinDown(IUnknown* spinner, const char* role) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE SpinUp(IUnknown* spinner, const char* role) = 0;    // 4
};

OSTREL_INTERFACE_ID(IKestrinSpinnerActorClient, IID_IKestrinSpinnerActorClient);
