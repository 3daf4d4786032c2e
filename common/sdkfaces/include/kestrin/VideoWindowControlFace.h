/*
 * Declares a COM interface with no code of its own: a caller and the object behind it share just
 * the order of the virtual methods and the interface ID. Results come back through pointer
 * parameters, and each method's HRESULT carries success or failure.
 */
#pragma once
// The control face of equi3290's video window: its size, zoom, background,
// visibility, name and channel. The main window's media actors show their
// preview images through its background.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_MAKER_GUID(IID_IVideoWindowControl, 0x0000371B);

// Keep the order and the signatures: the trailing numbers are vtable slots counted from 0, and
// IUnknown's three methods take 0 to 2, so SetVideoSize is 3. A method inserted midway shifts
// those below it, and callers built earlier would reach the wrong one.
struct IVideoWindowControl : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetVideoSize(long width, long height) = 0;    // 3
  virtual HRESULT STDMETHODCALLTYPE GetVideoSize(SIZE* size) = 0;                 // 4
  virtual HRESULT STDMETHODCALLTYPE GetWindowSize(long* width, long* height) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE SetBackground(const char* image) = 0;         // 6
  // Holds slot 7; without it SetZoom would move from 8 to 7.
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

OSTREL_INTERFACE_ID(IVideoWindowControl, IID_IVideoWindowControl);
