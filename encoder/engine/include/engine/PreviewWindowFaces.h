#pragma once
// The host's named components (the main layout's preview windows among
// them) and the preview windows themselves, as the engine calls them.
#include <unknwn.h>

#include "core/com/Guid.h"

// The interface id is the service's class id.
struct INamedComponents : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Find(const char* name, IUnknown** component) = 0;        // 3
  virtual HRESULT STDMETHODCALLTYPE ConfigurePlayer(IUnknown* player, IUnknown* element) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE Register(const char* name, IUnknown* component) = 0;       // 5
};

// Modes: 1 shows the input without a sink, 3 runs, 4 stopped, 5 off.
struct IPreviewWindow : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetMode(LONG mode) = 0;  // 3
  virtual LONG STDMETHODCALLTYPE GetMode() = 0;              // 4
  // 5: the sink an SDK sink host feeds.
  virtual HRESULT STDMETHODCALLTYPE GetSink(IUnknown** sink) = 0;
};

enum PreviewMode : LONG { kPreviewInputOnly = 1, kPreviewRunning = 3, kPreviewStopped = 4, kPreviewOff = 5 };

OSTREL_GUID(CLSID_NamedComponents, 0x00003706, 0x0901, 0x11D1, 0x8B, 0x06, 0x00, 0xA0, 0x24, 0x40, 0x6D, 0x59);
OSTREL_GUID(IID_IPreviewWindow, 0x5C0E7A31, 0x94B2, 0x4D6F, 0x8A, 0x17, 0x2E, 0x63, 0xD9, 0x0B, 0x41, 0xC8);
OSTREL_INTERFACE_ID(INamedComponents, CLSID_NamedComponents);
OSTREL_INTERFACE_ID(IPreviewWindow, IID_IPreviewWindow);
