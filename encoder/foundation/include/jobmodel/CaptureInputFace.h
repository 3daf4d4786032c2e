#pragma once
// The capture side of an SDK input made over capture devices: it gives its
// devices back and sleeps ("Hibernating"), or starts again with them.
#include "jobmodel/TypedPropertyBag.h"

struct IKVCaptureInput : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GiveBackDevices() = 0;                      // 3
  // 4: `settings` is a new empty bag of the job factory.
  virtual HRESULT STDMETHODCALLTYPE Restart(ITypedPropertyBag* settings) = 0;
};

OSTREL_GUID(IID_IKVCaptureInput, 0xB14D05B7, 0x7776, 0x450F, 0x99, 0x8E, 0x6A, 0x02, 0x8A, 0xC3, 0x46, 0xFE);
OSTREL_INTERFACE_ID(IKVCaptureInput, IID_IKVCaptureInput);
