#pragma once
// The video window's own faces: the face the video-window actor sets the
// target size through and zoom by name; its control (size, zoom,
// background, visibility, name and channel) is kestrin/VideoWindowControlFace.h.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/TextObject.h"
#include "kestrin/VideoWindowControlFace.h"

OSTREL_MAKER_GUID(CLSID_VideoWindow, 0x00003757);
OSTREL_MAKER_GUID(IID_IZoomByName, 0x00003806);
OSTREL_GUID(IID_IVideoWindowTarget, 0x5B505C81, 0xD893, 0x11D5, 0xA6, 0xC6, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);

struct IVideoWindowTarget : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetTargetSize(long width, long height) = 0;                     // 3
  virtual HRESULT STDMETHODCALLTYPE NoOperation() = 0;                                             // 4: 0
  virtual HRESULT STDMETHODCALLTYPE GetVideoRect(long* left, long* top, long* right, long* bottom) = 0;  // 5
};

struct IZoomByName : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ZoomByName(const char* name) = 0;  // 3
};

OSTREL_INTERFACE_ID(IVideoWindowTarget, IID_IVideoWindowTarget);
OSTREL_INTERFACE_ID(IZoomByName, IID_IZoomByName);
