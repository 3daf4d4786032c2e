#pragma once
// The encoder SDK's factory of job-model objects, handed out by the SDK DLL's
// KSOCreateKVJobFactory export.
#include "jobmodel/TypedPropertyBag.h"

struct IKVJobFactory : IUnknown {
  // Slot 3: a new object of the class.
  virtual HRESULT STDMETHODCALLTYPE CreateInstance(REFCLSID clsid, IUnknown** out) = 0;
  // Slot 4: a new object of the class made from a bag of settings (or none);
  // `flag` and `reserved` are passed as 1 and 0.
  virtual HRESULT STDMETHODCALLTYPE CreateFromProperties(REFCLSID clsid, ITypedPropertyBag* settings,
                                                         IUnknown** out, ULONG flag, ULONG reserved) = 0;
};

using KSOCreateKVJobFactoryProc = HRESULT(__cdecl*)(IKVJobFactory** out);

// Classes of the factory. An empty bag is IID_ITypedPropertyBag.
OSTREL_GUID(CLSID_KVAudience, 0xDBE83632, 0x6FED, 0x11D5, 0x96, 0xE7, 0x00, 0xD0, 0xB7, 0x06, 0x8A, 0x6E);
OSTREL_GUID(CLSID_KVStream, 0x2BAAECD2, 0x7482, 0x11D5, 0x96, 0xE7, 0x00, 0xD0, 0xB7, 0x06, 0x8A, 0x6E);
OSTREL_GUID(CLSID_AudienceFileList, 0x45D2135C, 0x6B46, 0x4D02, 0xB7, 0xEC, 0xE2, 0x78, 0x91, 0xBC, 0x75, 0x1A);
OSTREL_GUID(CLSID_CaptureDeviceService, 0x733901C8, 0xD59E, 0x4437, 0xB9, 0x38, 0x34, 0xC2, 0x5A, 0x94, 0xC9, 0xE0);

OSTREL_GUID(IID_IKVJobFactory, 0x6D1A3B40, 0x2C57, 0x4E0B, 0x9A, 0x61, 0x3F, 0x52, 0x08, 0xB4, 0x71, 0x30);
OSTREL_INTERFACE_ID(IKVJobFactory, IID_IKVJobFactory);
