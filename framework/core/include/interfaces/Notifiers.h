#pragma once
// The control library's relays: a notifier turns the ticks of a host timer
// into events, a relay the notifications of a window's focus manager.
#include <unknwn.h>

#include "core/Guid.h"

OSTREL_GUID(IID_INotifier, 0x4F2BE3B1, 0x73CC, 0x11D4, 0x95, 0x18, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);
OSTREL_GUID(IID_IRelayListener, 0xC462A65B, 0x4C2B, 0x4EA2, 0xA2, 0x96, 0xF5, 0x87, 0xD2, 0xB4, 0xB7, 0x65);
// The face an object registers with an event source when it has no listener
// interface of its own to give (IUnknown slots only).
OSTREL_GUID(IID_IEventSink, 0x5DE44BA5, 0xD435, 0x11D3, 0xB6, 0x54, 0x00, 0x10, 0x5A, 0x12, 0x11, 0x85);

struct INotifier : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Start() = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;   // 4
};

// The focus manager's three notifications, passed on with their value.
struct IRelayListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE RelayedFocusChange(long value) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE RelayedKey(long value) = 0;          // 4
  virtual HRESULT STDMETHODCALLTYPE RelayedActivation(long value) = 0;   // 5
};

struct IEventSink : IUnknown {};

OSTREL_INTERFACE_ID(INotifier, IID_INotifier);
OSTREL_INTERFACE_ID(IRelayListener, IID_IRelayListener);
OSTREL_INTERFACE_ID(IEventSink, IID_IEventSink);
