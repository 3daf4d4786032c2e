#pragma once
// The product: the object through which the host starts a UI from its
// command line, and the ids it is created by.
#include <windows.h>

#include "core/com/Guid.h"

struct IKSOPropertyList;

OSTREL_GUID(IID_IProduct, 0x8B109A41, 0xC45B, 0x11D3, 0x88, 0x02, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);
// The plain product of the default product library.
OSTREL_GUID(CLSID_DefaultProduct, 0x9D8D9EC1, 0xC46B, 0x11D3, 0x88, 0x02, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);

struct IProduct : public IUnknown {
  // Checks the command-line options (may be null), declares the UI's services,
  // registers with the host's message dispatcher and starts loading the layout.
  virtual HRESULT STDMETHODCALLTYPE Start(IKSOPropertyList* options) = 0;
  // The messages a target is delivered (IMessageTarget Deliver); 'lxml' takes
  // the options object as its parameter.
  virtual HRESULT STDMETHODCALLTYPE HandleMessage(ULONG messageId, ULONG_PTR parameter) = 0;
  // Runs the host's message loop; fails when the product cannot run.
  virtual HRESULT STDMETHODCALLTYPE Run() = 0;
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
};

OSTREL_INTERFACE_ID(IProduct, IID_IProduct);
