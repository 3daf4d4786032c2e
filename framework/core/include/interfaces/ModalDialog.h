#pragma once
// Components run modally (message boxes, file dialogs, dialog roles), and the
// set-up face of the message-box service.
#include <unknwn.h>

#include "core/com/Guid.h"

// The message-box service of the utility actor library.
OSTREL_GUID(CLSID_MessageBoxService, 0x5F445D50, 0x3B42, 0x11D4, 0x95, 0x77, 0x00, 0x90, 0x27, 0x62, 0x15, 0xEE);
OSTREL_GUID(IID_IModalDialog, 0xAE4BFFAD, 0x3B7B, 0x4460, 0xBC, 0xAA, 0xA8, 0xF9, 0x8F, 0x3F, 0x9C, 0x69);
OSTREL_GUID(IID_IMessageBoxSetup, 0xAADD5E70, 0x3B07, 0x11D4, 0x95, 0x77, 0x00, 0x90, 0x27, 0x62, 0x15, 0xEE);

struct IModalDialog : IUnknown {
  // 3: runs the dialog to its end; the outcome (for a message box the Win32
  // code of the button pressed, for other dialogs 1 confirmed, 2 cancelled).
  virtual HRESULT STDMETHODCALLTYPE Run(long* outcome) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* owner) = 0;  // 4
  virtual long STDMETHODCALLTYPE GetResult() = 0;                    // 5
};

struct IMessageBoxSetup : IUnknown {
  // 3: the box's caption, text and Win32 MB_* flags.
  virtual HRESULT STDMETHODCALLTYPE Setup(const char* caption, const char* text, UINT flags) = 0;
};

OSTREL_INTERFACE_ID(IModalDialog, IID_IModalDialog);
OSTREL_INTERFACE_ID(IMessageBoxSetup, IID_IMessageBoxSetup);
