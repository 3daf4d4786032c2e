#pragma once
// The SDK's codec manager: lists the codecs it offers as bags ("pluginType",
// "CodecSpecificInfo" with "CodecLongName", "codecName", "codecFlavor",
// "avgBitrate", "instantiationProps").
#include "jobmodel/TypedPropertyBag.h"

struct IKSOCodecManger : IUnknown {
  // 3: `kind` 0 lists every codec: a new bag whose nested bags, in order,
  // are the entries.
  virtual HRESULT STDMETHODCALLTYPE GetCodecs(ULONG kind, IUnknown** entries) = 0;
};

OSTREL_GUID(CLSID_KVCodecManager, 0x5FB23733, 0xB6CD, 0x4A9F, 0xA1, 0xC4, 0xFE, 0x62, 0x4C, 0xCE, 0x6A, 0x56);
OSTREL_INTERFACE_ID(IKSOCodecManger, CLSID_KVCodecManager);
