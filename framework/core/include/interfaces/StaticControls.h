#pragma once
// Faces of passive self-drawn controls (and of containers with a background
// image): the image they show and their background colour, and the colours
// their text is drawn in. Colours are 0x00BBGGRR; above 0xFFFFFF means none.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IImageProperty, 0xCD9D59F1, 0x68C4, 0x11D4, 0x95, 0x0A, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);
OSTREL_GUID(IID_ITextColors, 0x9E572F40, 0x73BB, 0x11D4, 0x83, 0x11, 0x00, 0xD0, 0xB7, 0x72, 0xF2, 0x9D);

struct IImageProperty : IUnknown {
  // 3: E_INVALIDARG for a null pointer; -1 when there is no image.
  virtual HRESULT STDMETHODCALLTYPE GetImage(long* imageId) = 0;
  // 4: the same id again changes nothing; -1 removes the image.
  virtual HRESULT STDMETHODCALLTYPE SetImage(long imageId) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBackgroundColor(COLORREF* colour) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE SetBackgroundColor(COLORREF colour) = 0;   // 6
  virtual HRESULT STDMETHODCALLTYPE ClearBackgroundColor() = 0;                // 7
};

struct ITextColors : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetFontColor(COLORREF* colour) = 0;            // 3
  virtual HRESULT STDMETHODCALLTYPE SetFontColor(COLORREF colour) = 0;             // 4
  virtual HRESULT STDMETHODCALLTYPE GetTextBackgroundColor(COLORREF* colour) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE SetTextBackgroundColor(COLORREF colour) = 0;   // 6
};

OSTREL_INTERFACE_ID(IImageProperty, IID_IImageProperty);
OSTREL_INTERFACE_ID(ITextColors, IID_ITextColors);
