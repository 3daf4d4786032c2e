#pragma once
// The prefilter's property and format interfaces, and the range classes the
// SDK's context makes for format negotiation. The SDK stand-in and the
// plug-in share this header, so slot orders are fixed.
#include "jobmodel/TypedPropertyBag.h"

// The filter's typed properties: the slots of ITypedPropertyBag up to its
// nested-bag walk, then Apply, which takes a whole bag of settings.
struct IPrefilterConfig : IUnknown {
  virtual ULONG STDMETHODCALLTYPE GetCount() = 0;                                            // 3
  virtual HRESULT STDMETHODCALLTYPE GetBool(const char* name, BOOL* value) = 0;              // 4
  virtual HRESULT STDMETHODCALLTYPE SetBool(const char* name, BOOL value) = 0;               // 5
  virtual HRESULT STDMETHODCALLTYPE GetInt(const char* name, LONG* value) = 0;               // 6
  virtual HRESULT STDMETHODCALLTYPE SetInt(const char* name, LONG value) = 0;                // 7
  virtual HRESULT STDMETHODCALLTYPE GetUInt(const char* name, ULONG* value) = 0;             // 8
  virtual HRESULT STDMETHODCALLTYPE SetUInt(const char* name, ULONG value) = 0;              // 9
  virtual HRESULT STDMETHODCALLTYPE GetInt64(const char* name, LONGLONG* value) = 0;         // 10
  virtual HRESULT STDMETHODCALLTYPE SetInt64(const char* name, LONGLONG value) = 0;          // 11
  virtual HRESULT STDMETHODCALLTYPE GetDouble(const char* name, double* value) = 0;          // 12
  virtual HRESULT STDMETHODCALLTYPE SetDouble(const char* name, double value) = 0;           // 13
  virtual HRESULT STDMETHODCALLTYPE GetString(const char* name, const char** value) = 0;     // 14
  virtual HRESULT STDMETHODCALLTYPE SetString(const char* name, const char* value) = 0;      // 15
  virtual HRESULT STDMETHODCALLTYPE GetInt32Set(const char* name, IInt32Set** value) = 0;    // 16
  virtual HRESULT STDMETHODCALLTYPE SetInt32Set(const char* name, IInt32Set* value) = 0;     // 17
  virtual HRESULT STDMETHODCALLTYPE GetUInt32Set(const char* name, IUInt32Set** value) = 0;  // 18
  virtual HRESULT STDMETHODCALLTYPE SetUInt32Set(const char* name, IUInt32Set* value) = 0;   // 19
  virtual HRESULT STDMETHODCALLTYPE GetValue9(const char* name, ULONG* value) = 0;           // 20
  virtual HRESULT STDMETHODCALLTYPE SetValue9(const char* name, ULONG value) = 0;            // 21
  virtual HRESULT STDMETHODCALLTYPE GetDoubleSet(const char* name, IDoubleSet** value) = 0;  // 22
  virtual HRESULT STDMETHODCALLTYPE SetDoubleSet(const char* name, IDoubleSet* value) = 0;   // 23
  virtual HRESULT STDMETHODCALLTYPE GetInt32Range(const char* name, IInt32Range** value) = 0;    // 24
  virtual HRESULT STDMETHODCALLTYPE SetInt32Range(const char* name, IInt32Range* value) = 0;     // 25
  virtual HRESULT STDMETHODCALLTYPE GetUInt32Range(const char* name, IUInt32Range** value) = 0;  // 26
  virtual HRESULT STDMETHODCALLTYPE SetUInt32Range(const char* name, IUInt32Range* value) = 0;   // 27
  virtual HRESULT STDMETHODCALLTYPE GetValue13(const char* name, ULONG* value) = 0;              // 28
  virtual HRESULT STDMETHODCALLTYPE SetValue13(const char* name, ULONG value) = 0;               // 29
  virtual HRESULT STDMETHODCALLTYPE GetDoubleRange(const char* name, IDoubleRange** value) = 0;  // 30
  virtual HRESULT STDMETHODCALLTYPE SetDoubleRange(const char* name, IDoubleRange* value) = 0;   // 31
  virtual HRESULT STDMETHODCALLTYPE GetObject(const char* name, IUnknown** value) = 0;           // 32
  virtual HRESULT STDMETHODCALLTYPE SetObject(const char* name, IUnknown* value) = 0;            // 33
  virtual HRESULT STDMETHODCALLTYPE GetProperty(const char* name, ITypedProperty** property) = 0;  // 34
  virtual HRESULT STDMETHODCALLTYPE SetProperty(ITypedProperty* property) = 0;                     // 35
  virtual HRESULT STDMETHODCALLTYPE GetPropertyBag(const char* name, ITypedPropertyBag** value) = 0;  // 36
  virtual HRESULT STDMETHODCALLTYPE SetPropertyBag(const char* name, ITypedPropertyBag* value) = 0;   // 37
  virtual HRESULT STDMETHODCALLTYPE RemoveObject(const char* name) = 0;                               // 38
  virtual HRESULT STDMETHODCALLTYPE Enumerate(ITypedPropertyEnumerator** out) = 0;                    // 39
  virtual HRESULT STDMETHODCALLTYPE EnumerateBags(ITypedPropertyEnumerator** out) = 0;                // 40
  // Takes the source's properties through the filter's checks, once.
  virtual HRESULT STDMETHODCALLTYPE Apply(ITypedPropertyBag* source) = 0;                             // 41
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
