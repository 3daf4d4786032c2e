#pragma once
// The host's dialog holder as the product uses it: it loads a dialog layout
// from a document and runs it modally over an owner window.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(CLSID_DialogHolder, 0x55879820, 0x0B7E, 0x4D2B, 0x9D, 0xF1, 0xA6, 0x0A, 0x4C, 0x0D, 0xB0, 0x16);
OSTREL_GUID(IID_IDialogHolder, 0xB6985686, 0x3F7C, 0x4EDC, 0x90, 0x3C, 0x29, 0x61, 0x9D, 0x2D, 0x12, 0x31);

struct IDialogHolder : IUnknown {
  // 3: runs the loaded dialog modally over `owner`; the dialog's answer.
  virtual HRESULT STDMETHODCALLTYPE Run(LONG_PTR argument, IUnknown* owner) = 0;
  // 4: loads the named dialog layout of `document` under `parent`, owned by `owner`.
  virtual HRESULT STDMETHODCALLTYPE Open(IUnknown* document, const char* layoutName, IUnknown* parent,
                                         IUnknown* owner) = 0;
};

OSTREL_INTERFACE_ID(IDialogHolder, IID_IDialogHolder);
