#pragma once
// Keyboard focus of one window (a face of IHostServices, bound to the window
// of the requesting site), its clients and key handlers.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IFocusManager, 0xCD178DA1, 0xF930, 0x11D3, 0x94, 0xF3, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);
OSTREL_GUID(IID_IFocusManagerClient, 0xCD178DA4, 0xF930, 0x11D3, 0x94, 0xF3, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);

// Told of focus changes, keys and activation of the window; S_OK from Key
// consumes the key.
struct IFocusManagerClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE FocusChanged(long componentId) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE Key(ULONG code) = 0;                 // 4
  virtual HRESULT STDMETHODCALLTYPE Activated(long flag) = 0;            // 5
};

struct IFocusManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddClient(IFocusManagerClient* client) = 0;     // 3
  virtual HRESULT STDMETHODCALLTYPE RemoveClient(IFocusManagerClient* client) = 0;  // 4
  // 5/6: handlers see every key first (popup shortcuts); E_FAIL = not taken.
  virtual HRESULT STDMETHODCALLTYPE AddKeyHandler(IUnknown* handler) = 0;           // 5
  virtual HRESULT STDMETHODCALLTYPE RemoveKeyHandler(IUnknown* handler) = 0;        // 6
  virtual HRESULT STDMETHODCALLTYPE SetFocus(IUnknown* component) = 0;              // 7
  // 8: the component focused when the window first shows.
  virtual HRESULT STDMETHODCALLTYPE SetInitialFocus(IUnknown* component) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDefaultButton(IUnknown* component) = 0;      // 9
  virtual HRESULT STDMETHODCALLTYPE SetCancelButton(IUnknown* component) = 0;       // 10
  virtual HRESULT STDMETHODCALLTYPE RegisterWindow(IUnknown* window) = 0;           // 11
  virtual HRESULT STDMETHODCALLTYPE UnregisterWindow(IUnknown* window) = 0;         // 12
  virtual HRESULT STDMETHODCALLTYPE GetFocus(IUnknown** component) = 0;             // 13
};
OSTREL_INTERFACE_ID(IFocusManagerClient, IID_IFocusManagerClient);
OSTREL_INTERFACE_ID(IFocusManager, IID_IFocusManager);
