#include "SdkClasses.h"

#include "Audience.h"
#include "AudienceFileList.h"
#include "CaptureDeviceService.h"
#include "Stream.h"
#include "foundation/PropertyBag.h"
#include "jobmodel/JobFactory.h"

namespace {

HRESULT CreateBag(IUnknown** out) {
  return PropertyBag::Create(reinterpret_cast<ITypedPropertyBag**>(out));
}

const SdkClass kClasses[] = {
    {&IID_ITypedPropertyBag, CreateBag, nullptr, CreateBag},
    {&CLSID_KVAudience, Audience::Create, nullptr, Audience::Create},
    {&CLSID_KVStream, nullptr, Stream::CreateFrom, Stream::CreateBlank},
    {&CLSID_AudienceFileList, AudienceFileList::Create, nullptr, nullptr},
    {&CLSID_CaptureDeviceService, CaptureDeviceService::Create, nullptr, nullptr},
};

}  // namespace

const SdkClass* FindSdkClass(REFCLSID clsid) {
  for (const SdkClass& row : kClasses) {
    if (IsEqualCLSID(*row.clsid, clsid)) return &row;
  }
  return nullptr;
}
