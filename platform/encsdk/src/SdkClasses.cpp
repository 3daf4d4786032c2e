/*
 * Maps class ids to the functions that create their objects. FindSdkClass looks an id up in a
 * constant table and returns its row, from which the caller takes the function for the kind of
 * creation it wants. A null entry means the class has no function for that kind.
 */
#include "SdkClasses.h"

#include "Audience.h"
#include "AudienceFileList.h"
#include "CaptureDeviceService.h"
#include "CodecManager.h"
#include "Destination.h"
#include "Input.h"
#include "Job.h"
#include "MediaProfile.h"
#include "Prefilter.h"
#include "SdkCreation.h"
#include "SettingsFileList.h"
#include "Stream.h"
#include "TimeValue.h"
#include "foundation/PropertyBag.h"
#include "foundation/PropertyBagTools.h"
#include "jobmodel/JobFactoryFace.h"

namespace {

HRESULT CreateBag(IUnknown** out) {
  // The cast relies on COM layout: an interface pointer derived from IUnknown can itself be used
  // as an IUnknown pointer.
  return PropertyBag::Create(reinterpret_cast<ITypedPropertyBag**>(out));
}

HRESULT CreateBagTools(IUnknown** out) {
  return PropertyBagTools::Create(reinterpret_cast<IPropertyBagTools**>(out));
}

// The values follow the field order of SdkClass. CLSID_KVStream, for example, has null first and
// Stream::CreateFrom second, so it is made from settings but not plain. Only the CLSID_KVInput row
// gives a fifth value. Plain bags and the bag tools are keyed by their interface ids.
const SdkClass kClasses[] = {
    {&IID_ITypedPropertyBag, CreateBag, nullptr, CreateBag},
    {&CLSID_KVAudience, CreateSdkObject<Audience, IKVAudience>, nullptr, CreateSdkObject<Audience, IKVAudience>},
    {&CLSID_KVStream, nullptr, Stream::CreateFrom, CreateSdkObject<Stream, ITypedPropertyBag>},
    {&CLSID_KVJob, CreateSdkObject<Job, IKVJob>, CreateSdkObjectFrom<Job, IKVJob>, CreateSdkObject<Job, IKVJob>},
    {&CLSID_KVMediaProfile, nullptr, CreateSdkObjectFrom<MediaProfile, IKVMediaProfile>,
     CreateSdkObject<MediaProfile, IKVMediaProfile>},
    {&CLSID_KVAudienceCollection, nullptr, CreateSdkObjectFrom<AudienceCollection, IKVAudienceCollection>,
     CreateSdkObject<AudienceCollection, IKVAudienceCollection>},
    {&CLSID_AudienceFileList, CreateSdkObject<AudienceFileList, IAudienceFileList>, nullptr, nullptr},
    {&CLSID_CaptureDeviceService, CreateSdkObject<CaptureDeviceService, ICaptureDeviceService>, nullptr, nullptr},
    {&CLSID_KVDestination, CreateSdkObject<Destination, IKVFilterChain>, Destination::CreateFrom,
     CreateSdkObject<Destination, IKVFilterChain>},
    {&CLSID_KVInput, nullptr, nullptr, CreateSdkObject<Input, IKVFilterChain>, Input::CreateFrom},
    {&CLSID_KVPrefilter, nullptr, Prefilter::CreateFrom, CreateSdkObject<Prefilter, ITypedPropertyBag>},
    {&CLSID_KVTimeValue, CreateSdkObject<TimeValue, IKVTimeValue>, nullptr, nullptr},
    {&CLSID_KVCodecManager, CreateSdkObject<CodecManager, IKSOCodecManger>, nullptr, nullptr},
    {&CLSID_SettingsFileList, CreateSdkObject<SettingsFileList, ISettingsFileList>, nullptr, nullptr},
    // The device object: the foundation's bag tools (the product only keeps it).
    {&IID_IPropertyBagTools, CreateBagTools, nullptr, nullptr},
};

}  // namespace

const SdkClass* FindSdkClass(REFCLSID clsid) {
  for (const SdkClass& row : kClasses) {
    // Ids are compared by value and the first match wins, so a second row with the same id would
    // not be reached. The returned row is static and must not be freed.
    if (IsEqualCLSID(*row.clsid, clsid)) return &row;
  }
  return nullptr;
}
