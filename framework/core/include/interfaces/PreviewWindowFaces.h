#pragma once
// The encoder's preview windows, which the host's named players are: a
// preview's mode, the sink an encoder SDK sink host feeds (and what it feeds
// it), and the cropping
// rectangle over the cropping preview, which the user can also draw with the
// mouse; the overlay reports to its client.
#include <windows.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IKestrinPreviewWindow, 0xB1E414A0, 0x83AD, 0x4D3D, 0x95, 0x5C, 0xE5, 0x08, 0x4F, 0x8A, 0xFB, 0x06);
OSTREL_GUID(IID_IKestrinCropOverlay, 0x381594A1, 0xBF65, 0x11D5, 0xA6, 0xBE, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(IID_IKestrinCropOverlayClient, 0x76949632, 0xC6B9, 0x11D5, 0xA6, 0xBF, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(IID_IKVPreviewSink, 0x48B66B2D, 0x13DD, 0x4402, 0xA2, 0xBF, 0x27, 0xF4, 0x58, 0x6C, 0x51, 0x88);

// 1 shows the input without a sink, 3 runs, 4 stopped, 5 off.
enum PreviewMode : long { kPreviewInputOnly = 1, kPreviewRunning = 3, kPreviewStopped = 4, kPreviewOff = 5 };

struct IKestrinPreviewWindow : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetMode(long mode) = 0;   // 3
  virtual HRESULT STDMETHODCALLTYPE GetMode(long* mode) = 0;  // 4
  // 5: the sink an SDK sink host feeds.
  virtual HRESULT STDMETHODCALLTYPE GetSink(IUnknown** sink) = 0;
};

// What a sink host hands a sink once it is attached: the picture's size and
// whether it is a still, after which no picture follows (a sink attached
// with "sinkUpdateInterval" -1).
struct IKVPreviewSink : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ShowPicture(long width, long height, long still) = 0;  // 3
};

struct IKestrinCropOverlay : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetTop(long top) = 0;        // 3
  virtual HRESULT STDMETHODCALLTYPE SetLeft(long left) = 0;      // 4
  virtual HRESULT STDMETHODCALLTYPE SetWidth(long width) = 0;    // 5
  virtual HRESULT STDMETHODCALLTYPE SetHeight(long height) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE ShowRectangle(long show) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;                 // 8
  // 9: null withdraws the client.
  virtual HRESULT STDMETHODCALLTYPE SetClient(IUnknown* client) = 0;
};

struct IKestrinCropOverlayClient : IUnknown {
  // 3: the user switched cropping on or off on the overlay.
  virtual HRESULT STDMETHODCALLTYPE CroppingSwitched(long on) = 0;
  // 4: a drag ended; `accepted` when the overlay takes the drawn rectangle.
  virtual HRESULT STDMETHODCALLTYPE DragEnded(long accepted) = 0;
  // 5: the rectangle the user drew, in source pixels; E_FAIL when it changes
  // nothing.
  virtual HRESULT STDMETHODCALLTYPE RectangleDrawn(long left, long top, long right, long bottom) = 0;
};

OSTREL_INTERFACE_ID(IKestrinPreviewWindow, IID_IKestrinPreviewWindow);
OSTREL_INTERFACE_ID(IKestrinCropOverlay, IID_IKestrinCropOverlay);
OSTREL_INTERFACE_ID(IKestrinCropOverlayClient, IID_IKestrinCropOverlayClient);
OSTREL_INTERFACE_ID(IKVPreviewSink, IID_IKVPreviewSink);
