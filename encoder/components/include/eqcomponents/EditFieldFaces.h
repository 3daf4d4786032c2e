#pragma once
// The faces of the encoder's edit fields besides the native edit's.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(CLSID_EQEditText, 0x651E5293, 0x27C0, 0x419E, 0x9C, 0x65, 0xE7, 0xD6, 0xF3, 0xBA, 0x87, 0x6D);
OSTREL_GUID(CLSID_MaskedEditText, 0x31C04265, 0x7793, 0x467A, 0x88, 0x96, 0x9F, 0xA7, 0x2C, 0x78, 0x48, 0x2D);
OSTREL_GUID(IID_IKeyPreview, 0xE0B7070D, 0x21DC, 0x4B59, 0xB5, 0xE5, 0xC8, 0xB4, 0x07, 0xF9, 0x36, 0xB1);
OSTREL_GUID(IID_IMaskedEditText, 0xABA7F6B7, 0x772A, 0x4845, 0x86, 0xC6, 0x91, 0x22, 0xED, 0xA2, 0xCA, 0xAD);

// Keys offered before the field handles them; every operation answers
// E_FAIL (not handled: the key goes on).
struct IKeyPreview : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE KeyPressed(ULONG* code) = 0;   // 3
  virtual HRESULT STDMETHODCALLTYPE KeyNotified(ULONG* code) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE KeyReleased(ULONG* code) = 0;  // 5
};

// Marks the masked field; nothing asks it for operations.
struct IMaskedEditText : IUnknown {};

OSTREL_INTERFACE_ID(IKeyPreview, IID_IKeyPreview);
OSTREL_INTERFACE_ID(IMaskedEditText, IID_IMaskedEditText);
