#pragma once
// The video filters window's manager as the product and the preview call it.
// The product's prefilter setters it calls are IKestrinVideoFilters
// (kestrin/ProductFaces.h); the cropping spinners report through
// IKestrinSpinnerActorClient (kestrin/SpinnerActorFaces.h).
#include <unknwn.h>

#include "core/com/Guid.h"
#include "jobmodel/TypedPropertyBag.h"
#include "kestrin/ManagerCallbackIds.h"

OSTREL_GUID(CLSID_VideoFiltersWindowManager, 0x76949634, 0xC6B9, 0x11D5, 0xA6, 0xBF, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);

struct IKestrinVideoFiltersWindowManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ShowWindow(LONG show) = 0;                               // 3
  virtual LONG STDMETHODCALLTYPE IsWindowShown() = 0;                                        // 4
  virtual LONG STDMETHODCALLTYPE IsWindowVisible() = 0;                                      // 5
  virtual HRESULT STDMETHODCALLTYPE JobSelectionChanged(const char* name, LONG count) = 0;  // 6
  // 7, 8: the selected job's filter settings, editable or (while it runs) not.
  virtual HRESULT STDMETHODCALLTYPE ShowJob(ITypedPropertyBag* settings) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowJobReadOnly(ITypedPropertyBag* settings) = 0;
  virtual HRESULT STDMETHODCALLTYPE NoJob() = 0;                           // 9
  virtual HRESULT STDMETHODCALLTYPE AttachPreview(IUnknown* preview) = 0;  // 10
  virtual HRESULT STDMETHODCALLTYPE DetachPreview() = 0;                   // 11
};

OSTREL_INTERFACE_ID(IKestrinVideoFiltersWindowManager, IID_IKestrinVideoFiltersWindowManager);
