#pragma once
// The drawing surface that components draw on (the off-screen image service
// hands out the same interface). Text format flags are the framework's own:
// 0x01 centre, 0x02 right, 0x04 justify, 0x08 middle, 0x10 bottom, 0x20 left,
// 0x40 top, 0x100 own colour, 0x200 opaque background, 0x400 word wrap
// (without it one line), 0x1000 disabled look.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/TextObject.h"

OSTREL_GUID(CLSID_OffscreenSurface, 0xB7462D61, 0xF90B, 0x11D3, 0x94, 0xF3, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);
OSTREL_GUID(IID_IDrawingSurface, 0xB8732AE1, 0xB31D, 0x11D3, 0x88, 0x02, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);
OSTREL_GUID(IID_IMnemonicDraw, 0x733286EA, 0x9386, 0x4905, 0x83, 0xB7, 0x01, 0x5B, 0xE8, 0xB0, 0x4E, 0x23);

// Image drawing modes.
enum : long { kDrawImageCopy = 0, kDrawImageAlphaStretch = 2, kDrawImageTile = 3 };

struct IDrawingSurface : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SelectImage(long imageId) = 0;                                    // 3
  virtual HRESULT STDMETHODCALLTYPE DrawImage(long imageId, const RECT* source, const RECT* destination,
                                              long mode) = 0;                                          // 4
  virtual HRESULT STDMETHODCALLTYPE DrawFrame(const RECT* rect, long width, COLORREF colour) = 0;     // 5
  virtual HRESULT STDMETHODCALLTYPE Reserved6() { return E_NOTIMPL; }                                                   // 6
  virtual HRESULT STDMETHODCALLTYPE Reserved7() { return E_NOTIMPL; }                                                   // 7
  virtual HRESULT STDMETHODCALLTYPE Reserved8() { return E_NOTIMPL; }                                                   // 8
  virtual HRESULT STDMETHODCALLTYPE Reserved9() { return E_NOTIMPL; }                                                   // 9
  virtual HRESULT STDMETHODCALLTYPE Reserved10() { return E_NOTIMPL; }                                                  // 10
  // 11: style 0 normal, 1 bold, 2 italic, 4 underline; size 0 is the default.
  virtual HRESULT STDMETHODCALLTYPE SetFont(const char* face, long style, long size) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTextBackgroundColour(COLORREF colour) = 0;                    // 12
  virtual HRESULT STDMETHODCALLTYPE SetTextColour(COLORREF colour) = 0;                              // 13
  virtual HRESULT STDMETHODCALLTYPE Reserved14() { return E_NOTIMPL; }                                                  // 14
  virtual HRESULT STDMETHODCALLTYPE Reserved15() { return E_NOTIMPL; }                                                  // 15
  virtual HRESULT STDMETHODCALLTYPE Reserved16() { return E_NOTIMPL; }                                                  // 16
  virtual HRESULT STDMETHODCALLTYPE FillRectangle(const RECT* rect, COLORREF colour) = 0;            // 17
  virtual HRESULT STDMETHODCALLTYPE Reserved18() { return E_NOTIMPL; }                                                  // 18
  virtual HRESULT STDMETHODCALLTYPE Reserved19() { return E_NOTIMPL; }                                                  // 19
  virtual HRESULT STDMETHODCALLTYPE Reserved20() { return E_NOTIMPL; }                                                  // 20
  virtual HRESULT STDMETHODCALLTYPE DrawTextInRect(ITextObject* text, const RECT* rect, ULONG flags) = 0;  // 21
};

// Text with an underlined mnemonic character, and the focus marker.
struct IMnemonicDraw : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE DrawFocusMarker(const RECT* rect, long width, COLORREF colour) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE DrawTextMnemonic(ITextObject* text, const RECT* rect, ULONG flags,
                                                     long mnemonicIndex) = 0;                          // 4
};
OSTREL_INTERFACE_ID(IDrawingSurface, IID_IDrawingSurface);
OSTREL_INTERFACE_ID(IMnemonicDraw, IID_IMnemonicDraw);
