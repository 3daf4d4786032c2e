#pragma once
// The faces of the image, URL button, basic component, progress bar and
// grid column actors: what a manager calls on them.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "kestrin/ButtonActorFaces.h"

OSTREL_GUID(CLSID_StaticImageActor, 0xABACBF91, 0xC516, 0x11D5, 0x93, 0x82, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(CLSID_UrlButtonActor, 0x3BF32332, 0xCCCC, 0x11D5, 0x93, 0x86, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(CLSID_BasicComponentActor, 0xBAC5D3B5, 0x3357, 0x4200, 0xAD, 0xA6, 0x60, 0x52, 0xC3, 0x68, 0x86, 0x73);
OSTREL_GUID(CLSID_ProgressBarActor, 0xC69C1C29, 0xF181, 0x4367, 0x9C, 0x9D, 0x72, 0xF9, 0x60, 0x15, 0x9E, 0x98);
OSTREL_GUID(CLSID_GridColumnTracker, 0x3DEE9125, 0x2A07, 0x4231, 0x85, 0x9E, 0x66, 0xE4, 0xCB, 0x3B, 0x8B, 0x3B);

OSTREL_GUID(IID_IKestrinStaticImageActor, 0x4D430961, 0xC515, 0x11D5, 0x93, 0x82, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinUrlButtonActor, 0x3BF32331, 0xCCCC, 0x11D5, 0x93, 0x86, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinBasicComponentActor, 0x8E890CBF, 0x2AD8, 0x4CA4, 0xA3, 0x5C, 0x70, 0xEA, 0x22, 0x0D, 0xF8,
            0x33);
OSTREL_GUID(IID_IKestrinProgressBarActor, 0x08100D71, 0xC210, 0x45D1, 0xBE, 0x34, 0x08, 0x39, 0xAE, 0x91, 0x55, 0x0E);
OSTREL_GUID(IID_IKestrinGridColumnTracker, 0x13A4D643, 0x6006, 0x4123, 0xBC, 0x7E, 0xBC, 0xD3, 0x7F, 0xA8, 0x8A,
            0x7E);

struct IKestrinStaticImageActor : IUnknown {
  // 3: the image the host's image service knows by the name (-1, no image,
  // when the service cannot be reached).
  virtual HRESULT STDMETHODCALLTYPE SetImageByName(const char* name) = 0;
  // 4, 5: the image's background colour, passed through to the image.
  virtual HRESULT STDMETHODCALLTYPE GetBackgroundColor(COLORREF* colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetBackgroundColor(COLORREF colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowWhole(ULONG flag) = 0;  // 6: the whole 32 bits
};

// Enable and show of IKestrinControlActor, then the address a click opens.
struct IKestrinUrlButtonActor : IKestrinControlActor {
  // 5: replaces the element's "url"; null or empty: a click opens nothing.
  virtual HRESULT STDMETHODCALLTYPE SetUrl(const char* url) = 0;
};

// Both do nothing without the component.
struct IKestrinBasicComponentActor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Show(ULONG flag) = 0;    // 3
  virtual HRESULT STDMETHODCALLTYPE Enable(ULONG flag) = 0;  // 4
};

struct IKestrinProgressBarActor : IUnknown {
  // 3: E_FAIL when the control has no value.
  virtual HRESULT STDMETHODCALLTYPE SetProgress(double value) = 0;
};

struct IKestrinGridColumnTracker : IUnknown {
  // 3: the last width set's result; E_FAIL when no width was set.
  virtual HRESULT STDMETHODCALLTYPE RestoreColumnWidths() = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveColumnWidths() = 0;  // 4
};

OSTREL_INTERFACE_ID(IKestrinStaticImageActor, IID_IKestrinStaticImageActor);
OSTREL_INTERFACE_ID(IKestrinUrlButtonActor, IID_IKestrinUrlButtonActor);
OSTREL_INTERFACE_ID(IKestrinBasicComponentActor, IID_IKestrinBasicComponentActor);
OSTREL_INTERFACE_ID(IKestrinProgressBarActor, IID_IKestrinProgressBarActor);
OSTREL_INTERFACE_ID(IKestrinGridColumnTracker, IID_IKestrinGridColumnTracker);
