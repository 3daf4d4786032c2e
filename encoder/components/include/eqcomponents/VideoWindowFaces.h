#pragma once
// The video window's own faces: its control (size, zoom, background,
// visibility, name and channel), the face the video-window actor sets the
// target size through, and zoom by name.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/TextObject.h"

OSTREL_MAKER_GUID(CLSID_VideoWindow, 0x00003757);
OSTREL_MAKER_GUID(IID_IVideoWindowControl, 0x0000371B);
OSTREL_MAKER_GUID(IID_IZoomByName, 0x00003806);
OSTREL_GUID(IID_IVideoWindowTarget, 0x5B505C81, 0xD893, 0x11D5, 0xA6, 0xC6, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);

struct IVideoWindowControl : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetVideoSize(long width, long height) = 0;    // 3
  virtual HRESULT STDMETHODCALLTYPE GetVideoSize(SIZE* size) = 0;                 // 4
  virtual HRESULT STDMETHODCALLTYPE GetWindowSize(long* width, long* height) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE SetBackground(const char* image) = 0;         // 6
  virtual HRESULT STDMETHODCALLTYPE NoOperation() = 0;                            // 7: 0
  virtual HRESULT STDMETHODCALLTYPE SetZoom(double zoom) = 0;                     // 8
  virtual HRESULT STDMETHODCALLTYPE GetZoom(double* zoom) = 0;                    // 9
  virtual HRESULT STDMETHODCALLTYPE SetDisplayMode(long mode) = 0;                // 10
  virtual HRESULT STDMETHODCALLTYPE GetDisplayMode(long* mode) = 0;               // 11
  virtual HRESULT STDMETHODCALLTYPE SetBackgroundColor(COLORREF colour) = 0;      // 12
  virtual HRESULT STDMETHODCALLTYPE EnableBackgroundColor(long flag) = 0;         // 13
  virtual HRESULT STDMETHODCALLTYPE SetChannel(const char* channel) = 0;          // 14
  // 15: zeros and 0x80040009 while the size is unknown.
  virtual HRESULT STDMETHODCALLTYPE GetKnownVideoSize(SIZE* size) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVideoVisible(long flag) = 0;    // 16
  virtual HRESULT STDMETHODCALLTYPE GetVideoVisible(long* flag) = 0;   // 17
  virtual HRESULT STDMETHODCALLTYPE ForwardPoint(POINT point) = 0;     // 18
  virtual HRESULT STDMETHODCALLTYPE SetName(const char* name) = 0;     // 19
  virtual HRESULT STDMETHODCALLTYPE SetSiteWatcher(IUnknown* watcher) = 0;  // 20
};

struct IVideoWindowTarget : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetTargetSize(long width, long height) = 0;                     // 3
  virtual HRESULT STDMETHODCALLTYPE NoOperation() = 0;                                             // 4: 0
  virtual HRESULT STDMETHODCALLTYPE GetVideoRect(long* left, long* top, long* right, long* bottom) = 0;  // 5
};

struct IZoomByName : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ZoomByName(const char* name) = 0;  // 3
};

OSTREL_INTERFACE_ID(IVideoWindowControl, IID_IVideoWindowControl);
OSTREL_INTERFACE_ID(IVideoWindowTarget, IID_IVideoWindowTarget);
OSTREL_INTERFACE_ID(IZoomByName, IID_IZoomByName);
