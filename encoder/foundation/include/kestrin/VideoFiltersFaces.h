#pragma once
// The video filters window's faces: the manager as the product and the
// preview call it, the product's prefilter setters as the manager calls
// them, and the spinner actor's faces the cropping spinners report through.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "jobmodel/TypedPropertyBag.h"
#include "kestrin/ManagerCallbackIds.h"
#include "kestrin/WindowOpenerFace.h"

OSTREL_GUID(CLSID_VideoFiltersWindowManager, 0x76949634, 0xC6B9, 0x11D5, 0xA6, 0xBF, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(IID_IKestrinSpinnerActor, 0x1D255A40, 0xDAB9, 0x457D, 0x97, 0x2E, 0xC9, 0x5D, 0x6F, 0xB0, 0x99, 0xB2);
OSTREL_GUID(IID_IKestrinSpinnerActorClient, 0x228A3CB1, 0x36CB, 0x4BDF, 0xAA, 0xC7, 0xA9, 0xF4, 0xB8, 0x21, 0x2E, 0x2F);
OSTREL_GUID(IID_IKestrinVideoFilterSetters, 0x76949633, 0xC6B9, 0x11D5, 0xA6, 0xBF, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);

struct IKestrinVideoFiltersWindowManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ShowWindow(LONG show) = 0;                               // 3
  virtual LONG STDMETHODCALLTYPE IsWindowShown() = 0;                                        // 4
  virtual LONG STDMETHODCALLTYPE IsWindowVisible() = 0;                                      // 5
  virtual HRESULT STDMETHODCALLTYPE JobSelectionChanged(const char* name, LONG count) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE ShowJob(ITypedPropertyBag* settings) = 0;               // 7
  virtual HRESULT STDMETHODCALLTYPE ShowJobReadOnly(ITypedPropertyBag* settings) = 0;       // 8
  virtual HRESULT STDMETHODCALLTYPE NoJob() = 0;                                             // 9
  virtual HRESULT STDMETHODCALLTYPE AttachPreview(IUnknown* preview) = 0;                    // 10
  virtual HRESULT STDMETHODCALLTYPE DetachPreview() = 0;                                     // 11
};

// IKestrinVideoFilters as its callers see it: the product's operations after
// those of IKestrinWindowOpener. The crop is {left, top, right, bottom} in
// source pixels; the noise level 0 "low", 1 "high". E_FAIL without a
// selected job.
struct IKestrinVideoFilterSetters : IKestrinWindowOpener {
  virtual HRESULT STDMETHODCALLTYPE Reserved8(LONG_PTR, LONG_PTR) = 0;  // 8: 0
  virtual HRESULT STDMETHODCALLTYPE SetInputCropping(LONG enabled, LONG left, LONG top, LONG right,
                                                     LONG bottom) = 0;  // 9
  virtual HRESULT STDMETHODCALLTYPE SetBlackLevel(LONG enabled) = 0;    // 10
  virtual HRESULT STDMETHODCALLTYPE SetDeinterlace(LONG enabled, LONG manual, LONG deinterlace,
                                                   LONG inverseTelecine) = 0;    // 11
  virtual HRESULT STDMETHODCALLTYPE SetNoiseReduction(LONG enabled, LONG level) = 0;  // 12
  virtual HRESULT STDMETHODCALLTYPE SetResizeQuality(LONG high) = 0;                  // 13
};

// The spinner actor: its first operation enables the spinner, its second
// shows a value in it.
struct IKestrinSpinnerActor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE EnableSpinner(ULONG flag) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE SetSpinnerValue(LONG value) = 0;  // 4
};

struct IKestrinSpinnerActorClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SpinDown(IUnknown* spinner, const char* role) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE SpinUp(IUnknown* spinner, const char* role) = 0;    // 4
};

OSTREL_INTERFACE_ID(IKestrinVideoFiltersWindowManager, IID_IKestrinVideoFiltersWindowManager);
OSTREL_INTERFACE_ID(IKestrinVideoFilterSetters, IID_IKestrinVideoFilterSetters);
OSTREL_INTERFACE_ID(IKestrinSpinnerActor, IID_IKestrinSpinnerActor);
OSTREL_INTERFACE_ID(IKestrinSpinnerActorClient, IID_IKestrinSpinnerActorClient);
