#pragma once
// The text of a control, and the editing face of edit fields (self-drawn or
// native alike, so actors drive either kind). Character positions count from
// 0; a selection runs from its start up to, not including, its end.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/TextObject.h"

OSTREL_GUID(IID_ITextProperty, 0x98F14540, 0xACEF, 0x11D3, 0x88, 0x0E, 0x00, 0x90, 0x27, 0x75, 0x37, 0xFA);
OSTREL_GUID(IID_IEditText, 0x4585AB90, 0xE570, 0x11D3, 0x95, 0x05, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);

struct ITextProperty : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetText(ITextObject* text) = 0;   // 3
  virtual HRESULT STDMETHODCALLTYPE GetText(ITextObject** text) = 0;  // 4
  virtual long STDMETHODCALLTYPE GetTextLength() = 0;                 // 5
};

// Its first three slots are ITextProperty's, so one table answers both ids.
struct IEditText : ITextProperty {
  virtual BOOL STDMETHODCALLTYPE IsPassword() = 0;                       // 6
  virtual BOOL STDMETHODCALLTYPE IsReadOnly() = 0;                       // 7
  virtual HRESULT STDMETHODCALLTYPE SetReadOnly(BOOL readOnly) = 0;      // 8
  virtual HRESULT STDMETHODCALLTYPE GetSelection(long* start, long* end) = 0;  // 9
  // 10: the end is clamped to the text length; E_INVALIDARG when it then
  // lies before the start.
  virtual HRESULT STDMETHODCALLTYPE SetSelection(long start, long end) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSelectedText(ITextObject** text) = 0;    // 11
  virtual HRESULT STDMETHODCALLTYPE ReplaceSelection(ITextObject* text) = 0;    // 12
  virtual long STDMETHODCALLTYPE GetMaxCharacters() = 0;                        // 13
  virtual HRESULT STDMETHODCALLTYPE SetMaxCharacters(long count) = 0;           // 14
};

OSTREL_INTERFACE_ID(ITextProperty, IID_ITextProperty);
OSTREL_INTERFACE_ID(IEditText, IID_IEditText);
