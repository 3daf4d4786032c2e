#pragma once
// Window frames: the object that gives a top-level window its outline. The
// standard frame keeps the system border; the named frames of a layout
// ("imageframe", "roundedrectframe") cut the window to a region and follow
// its size. The host's frame service builds a named frame by its definition.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IWindowFrame, 0x511716A6, 0x12C9, 0x4969, 0xA7, 0x75, 0x21, 0x2F, 0xB2, 0x82, 0x96, 0x9F);
OSTREL_GUID(IID_IStandardFrame, 0x197E8BE6, 0x80A9, 0x4ABD, 0xBE, 0x31, 0xBF, 0xAE, 0x4B, 0x44, 0x54, 0x46);
OSTREL_GUID(CLSID_StandardFrame, 0xB9A3162D, 0x0323, 0x4B32, 0x88, 0x59, 0x86, 0x19, 0x0C, 0x08, 0x12, 0x7F);
OSTREL_GUID(CLSID_ImageFrame, 0x4EB8B47B, 0xF2C7, 0x40D4, 0xA4, 0x4F, 0x45, 0x97, 0xD9, 0x05, 0x54, 0xF8);
OSTREL_GUID(CLSID_RoundedRectFrame, 0x6B1C003D, 0x5448, 0x4E45, 0xAD, 0x86, 0xCF, 0x87, 0x9D, 0xEE, 0xB4, 0x4F);
OSTREL_GUID(CLSID_FrameService, 0x464CDDEE, 0x2FED, 0x4D5B, 0xAD, 0x85, 0xE8, 0x30, 0x7D, 0xFC, 0xAC, 0xEE);
OSTREL_GUID(IID_IFrameService, 0xF07F4D3E, 0x664A, 0x4AFA, 0x9C, 0xAD, 0x80, 0x80, 0x5F, 0x2B, 0xD1, 0xB0);

// `window` is the window's IWindow (or any face of it that answers
// INativeWindow).
struct IWindowFrame : IUnknown {
  // 3: E_INVALIDARG for null, E_FAIL when already attached.
  virtual HRESULT STDMETHODCALLTYPE Attach(IUnknown* window) = 0;
  virtual HRESULT STDMETHODCALLTYPE Detach() = 0;        // 4
  virtual HRESULT STDMETHODCALLTYPE Resize(SIZE size) = 0;  // 5: the window's new size
};

struct IStandardFrame : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Attach(IUnknown* window) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE Detach() = 0;                  // 4: S_OK
  virtual HRESULT STDMETHODCALLTYPE Resize(SIZE size) = 0;         // 5: S_OK
  // 6: a sunken client edge (WS_EX_CLIENTEDGE) while set; E_FAIL unattached.
  virtual HRESULT STDMETHODCALLTYPE SetRaised(BOOL raised) = 0;
};

struct IFrameService : IUnknown {
  // 3: the frame of the layout definition `name`, built, sited and
  // configured; fails for a name that is no frame definition.
  virtual HRESULT STDMETHODCALLTYPE GetFrame(const char* name, IUnknown** frame) = 0;
};

OSTREL_INTERFACE_ID(IWindowFrame, IID_IWindowFrame);
OSTREL_INTERFACE_ID(IStandardFrame, IID_IStandardFrame);
OSTREL_INTERFACE_ID(IFrameService, IID_IFrameService);
