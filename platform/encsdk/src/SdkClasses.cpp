#include "SdkClasses.h"

#include "Audience.h"
#include "AudienceFileList.h"
#include "CaptureDeviceService.h"
#include "Job.h"
#include "MediaProfile.h"
#include "SdkCreation.h"
#include "Stream.h"
#include "foundation/PropertyBag.h"
#include "jobmodel/JobFactoryFace.h"

namespace {

HRESULT CreateBag(IUnknown** out) {
  return PropertyBag::Create(reinterpret_cast<ITypedPropertyBag**>(out));
}

const SdkClass kClasses[] = {
    {&IID_ITypedPropertyBag, CreateBag, nullptr, CreateBag},
    {&CLSID_KVAudience, CreateSdkObject<Audience, IKVAudience>, nullptr, CreateSdkObject<Audience, IKVAudience>},
    {&CLSID_KVStream, nullptr, Stream::CreateFrom, CreateSdkObject<Stream, ITypedPropertyBag>},
    {&CLSID_KVJob, CreateSdkObject<Job, IKVJob>, CreateSdkObjectFrom<Job, IKVJob>, nullptr},
    {&CLSID_KVMediaProfile, nullptr, CreateSdkObjectFrom<MediaProfile, IKVMediaProfile>, nullptr},
    {&CLSID_KVAudienceCollection, nullptr, CreateSdkObjectFrom<AudienceCollection, IKVAudienceCollection>,
     nullptr},
    {&CLSID_AudienceFileList, CreateSdkObject<AudienceFileList, IAudienceFileList>, nullptr, nullptr},
    {&CLSID_CaptureDeviceService, CreateSdkObject<CaptureDeviceService, ICaptureDeviceService>, nullptr, nullptr},
};

}  // namespace

const SdkClass* FindSdkClass(REFCLSID clsid) {
  for (const SdkClass& row : kClasses) {
    if (IsEqualCLSID(*row.clsid, clsid)) return &row;
  }
  return nullptr;
}
