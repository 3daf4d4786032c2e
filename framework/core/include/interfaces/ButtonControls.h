#pragma once
// Faces of the self-drawn buttons: the push button's style, the state images
// that can be read and replaced by attribute name, and the focusable switch.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IPushButton, 0x578A15A0, 0xDE5D, 0x11D3, 0x94, 0xF8, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(IID_IStateImages, 0x67D1BBD8, 0x4CBD, 0x478D, 0x81, 0xFC, 0xFD, 0x34, 0x20, 0x93, 0x09, 0x88);
OSTREL_GUID(IID_IFocusControl, 0x50177864, 0x2BC3, 0x42F4, 0x89, 0x3E, 0x30, 0x07, 0x55, 0xF0, 0xAC, 0xEB);

// Push button styles: how Enter and Escape reach the button.
enum : long { kPushButtonPlain = 0, kPushButtonDefault = 1, kPushButtonCancel = 2 };

struct IPushButton : IUnknown {
  virtual long STDMETHODCALLTYPE GetStyle() = 0;                // 3
  virtual HRESULT STDMETHODCALLTYPE SetStyle(long style) = 0;  // 4: no redraw
};

// Image ids by the name of the attribute that sets them ("enabledimg",
// "focusimg", ...); -1 is no image.
struct IStateImages : IUnknown {
  // 3: E_INVALIDARG for a null argument; E_FAIL (and -1) for an unknown name
  // or an unset image.
  virtual HRESULT STDMETHODCALLTYPE GetStateImage(const char* name, long* imageId) = 0;
  // 4: E_INVALIDARG for a null name; E_FAIL for an unknown name.
  virtual HRESULT STDMETHODCALLTYPE SetStateImage(const char* name, long imageId) = 0;
};

struct IFocusControl : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() { return E_NOTIMPL; }                   // 3: no operation
  virtual HRESULT STDMETHODCALLTYPE SetFocusable(BOOL focusable) = 0;  // 4
};

OSTREL_INTERFACE_ID(IPushButton, IID_IPushButton);
OSTREL_INTERFACE_ID(IStateImages, IID_IStateImages);
OSTREL_INTERFACE_ID(IFocusControl, IID_IFocusControl);
