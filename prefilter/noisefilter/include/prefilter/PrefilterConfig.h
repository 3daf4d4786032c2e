#pragma once
// The prefilter's property and format interfaces, and the range classes the
// SDK's context makes for format negotiation. The SDK stand-in and the
// plug-in share this header, so slot orders are fixed.
#include "jobmodel/TypedPropertyBag.h"

// The filter's typed properties: a bag's typed-value slots, then Apply,
// which takes a whole bag of settings.
struct IPrefilterConfig : ITypedPropertyStore {
  // Takes the source's properties through the filter's checks, once.
  virtual HRESULT STDMETHODCALLTYPE Apply(ITypedPropertyBag* source) = 0;  // 41
};

// Format negotiation of a prefilter.
struct IPrefilterFormat : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetFormatCount() = 0;                                  // 3
  virtual HRESULT STDMETHODCALLTYPE GetInputFormats(ITypedPropertyBag** formats) = 0;      // 4
  virtual HRESULT STDMETHODCALLTYPE GetInputFormat(ITypedPropertyBag** format) = 0;        // 5
  virtual HRESULT STDMETHODCALLTYPE CheckInputFormat(ITypedPropertyBag* format) = 0;       // 6
  virtual HRESULT STDMETHODCALLTYPE SetInputFormat(ITypedPropertyBag* format) = 0;         // 7
  virtual HRESULT STDMETHODCALLTYPE GetOutputFormatCount() = 0;                            // 8
  virtual HRESULT STDMETHODCALLTYPE GetOutputFormat(ITypedPropertyBag** format) = 0;       // 9
  virtual HRESULT STDMETHODCALLTYPE GetOutputFormats(ITypedPropertyBag** formats) = 0;     // 10
  virtual HRESULT STDMETHODCALLTYPE CheckOutputFormat(ITypedPropertyBag* format) = 0;      // 11
  virtual HRESULT STDMETHODCALLTYPE SetOutputFormat(ITypedPropertyBag* format) = 0;        // 12
};

// How a new range object of the context's range classes is given its values;
// the stand-in SDK's own interfaces.
struct IUInt32RangeSetup : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetRange(ULONG minimum, ULONG maximum, ULONG step) = 0;  // 3
};
struct IDoubleRangeSetup : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetRange(double minimum, double maximum, double step, double fourth) = 0;  // 3
};

OSTREL_GUID(IID_IPrefilterConfig, 0x4DEDAA51, 0x1D00, 0x4F85, 0xB8, 0x12, 0x17, 0x5A, 0x37, 0x7E, 0x59, 0x64);
OSTREL_GUID(IID_IPrefilterFormat, 0x079FA228, 0xB71E, 0x49C0, 0x92, 0xDA, 0x8B, 0xAE, 0x07, 0xE6, 0xF5, 0x21);
OSTREL_GUID(CLSID_UInt32RangeObject, 0x6BB9FEA0, 0xA1BC, 0x498C, 0xB0, 0x8F, 0x80, 0x0C, 0x95, 0xA3, 0x0A, 0x19);
OSTREL_GUID(CLSID_DoubleRangeObject, 0xB560CB1B, 0x5A07, 0x40BF, 0x9C, 0x1E, 0x41, 0x53, 0x7F, 0x1B, 0x24, 0x85);
OSTREL_GUID(IID_IUInt32RangeSetup, 0x3B8E51A0, 0x6C2D, 0x4F1E, 0x9D, 0x47, 0x21, 0x5A, 0x80, 0xC3, 0x6E, 0x04);
OSTREL_GUID(IID_IDoubleRangeSetup, 0x3B8E51A0, 0x6C2D, 0x4F1E, 0x9D, 0x47, 0x21, 0x5A, 0x80, 0xC3, 0x6E, 0x05);
// The noise-reduction filter component of dnsf3290.
OSTREL_GUID(CLSID_VideoNoiseFilter, 0x917360D9, 0xB34D, 0x40FA, 0xAD, 0xA9, 0xEB, 0x5A, 0x8D, 0xBC, 0x58, 0xF4);

OSTREL_INTERFACE_ID(IPrefilterConfig, IID_IPrefilterConfig);
OSTREL_INTERFACE_ID(IPrefilterFormat, IID_IPrefilterFormat);
OSTREL_INTERFACE_ID(IUInt32RangeSetup, IID_IUInt32RangeSetup);
OSTREL_INTERFACE_ID(IDoubleRangeSetup, IID_IDoubleRangeSetup);
