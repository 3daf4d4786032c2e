#pragma once
// Context-menu handlers (a face of IHostServices keeps them): every mouse
// press, release and move in the host's windows reaches each registered
// handler before any component, with the point in screen coordinates. The
// handlers watch; they do not take the event.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "interfaces/Input.h"

OSTREL_GUID(IID_IContextMenuService, 0xCD178DA3, 0xF930, 0x11D3, 0x94, 0xF3, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);
OSTREL_GUID(IID_IContextMenuHandler, 0xCD178DA5, 0xF930, 0x11D3, 0x94, 0xF3, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);

// `sender` is the component of the window the event happened in.
struct IContextMenuHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ButtonDown(IUnknown* sender, const MouseEvent* event) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE ButtonUp(IUnknown* sender, const MouseEvent* event) = 0;    // 4
  virtual HRESULT STDMETHODCALLTYPE MouseMove(IUnknown* sender, const MouseEvent* event) = 0;   // 5
  virtual HRESULT STDMETHODCALLTYPE MouseEnter(IUnknown* sender, const MouseEvent* event) = 0;  // 6
  // 7: the event record is zeroed.
  virtual HRESULT STDMETHODCALLTYPE MouseLeave(IUnknown* sender, const MouseEvent* event) = 0;
};

struct IContextMenuService : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Register(IContextMenuHandler* handler) = 0;    // 3
  virtual HRESULT STDMETHODCALLTYPE Unregister(IContextMenuHandler* handler) = 0;  // 4
};

OSTREL_INTERFACE_ID(IContextMenuHandler, IID_IContextMenuHandler);
OSTREL_INTERFACE_ID(IContextMenuService, IID_IContextMenuService);
