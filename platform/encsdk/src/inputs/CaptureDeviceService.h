#pragma once
// The capture devices of the stand-in: two audio and two video devices.
#include <vector>

#include "foundation/RefObject.h"
#include "jobmodel/AudienceFiles.h"

class CaptureDeviceService final : public RefObject<ICaptureDeviceService> {
 public:
  HRESULT STDMETHODCALLTYPE ListDevices(ITypedPropertyBag* filter, ULONG* count) override;
  HRESULT STDMETHODCALLTYPE GetDevice(ULONG index, ITypedPropertyBag** device) override;

 private:
  std::vector<InterfacePtr<ITypedPropertyBag>> listed_;
};
