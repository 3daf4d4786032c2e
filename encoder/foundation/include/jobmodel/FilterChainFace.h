#pragma once
// A chain of filters of the encoder SDK: a job's input holds its prefilters
// this way and a destination its postfilters. The object is the input's (or
// destination's) own bag; its list slots follow the bag's. Each entry is a
// filter object made by the job factory from a bag, answering "pluginName"
// and "pluginType".
#include "jobmodel/TypedPropertyBag.h"

struct IKVFilterChain : ITypedPropertyBag {
  virtual HRESULT STDMETHODCALLTYPE AppendFilter(ITypedPropertyBag* filter) = 0;              // 42
  virtual HRESULT STDMETHODCALLTYPE GetFilter(ULONG index, ITypedPropertyBag** filter) = 0;   // 43
  virtual HRESULT STDMETHODCALLTYPE RemoveFilter(ULONG index) = 0;                            // 44
  virtual HRESULT STDMETHODCALLTYPE MoveFilter(ULONG from, ULONG to) = 0;                     // 45
  virtual ULONG STDMETHODCALLTYPE GetFilterCount() = 0;                                       // 46
};

// Inputs and prefilters are made by the job factory from bags.
OSTREL_GUID(CLSID_KVInput, 0x8EF8B674, 0x85AA, 0x428A, 0xBD, 0xAD, 0x12, 0x55, 0x29, 0xE7, 0x47, 0x02);
OSTREL_GUID(CLSID_KVPrefilter, 0x2717FED5, 0xB783, 0x41F9, 0xBC, 0x57, 0x79, 0xD6, 0x3E, 0xEA, 0xA1, 0xF1);
OSTREL_GUID(IID_IKVFilterChain, 0x5E0C7A31, 0x9D42, 0x4B16, 0xA3, 0x0F, 0x6B, 0x81, 0xC2, 0x5D, 0x94, 0x27);
OSTREL_INTERFACE_ID(IKVFilterChain, IID_IKVFilterChain);
