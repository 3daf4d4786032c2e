/*
 * Maps each class id the SDK can create to the functions that create it. The factory finds a row
 * through FindSdkClass and picks a column by the kind of request, so a null column is how a class
 * refuses that request. Most rows use the shared creation templates, and classes with their own
 * rules for reading settings supply a CreateFrom instead.
 */
#include "jobs/SdkClasses.h"

#include "encoding/TimeValue.h"
#include "foundation/PropertyBag.h"
#include "foundation/PropertyBagTools.h"
#include "inputs/CaptureDeviceService.h"
#include "inputs/Input.h"
#include "jobmodel/JobFactoryFace.h"
#include "jobs/Job.h"
#include "jobs/SdkCreation.h"
#include "outputs/Audience.h"
#include "outputs/CodecManager.h"
#include "outputs/Destination.h"
#include "outputs/MediaProfile.h"
#include "outputs/Stream.h"
#include "prefilters/Prefilter.h"
#include "settings/AudienceFileList.h"
#include "settings/SettingsFileList.h"

namespace {

// The id of the device enumerator is also the id of a face of the framework's
// images; the two never meet.
OSTREL_GUID(kDeviceEnumerator, 0x06182B20, 0x6994, 0x11D4, 0x85, 0x80, 0x00, 0xD0, 0xB7, 0x2E, 0x35, 0x4B);
OSTREL_GUID(kDeviceFilterBag, 0x6B092C91, 0x6485, 0x4467, 0x92, 0x9F, 0x1E, 0x27, 0x96, 0x0A, 0x23, 0xC2);

// The cast lets the typed creator write straight into the caller's pointer. It relies on the bag's
// interface deriving singly from IUnknown, so that one pointer value serves as both.
HRESULT CreateBag(IUnknown** out) {
  return PropertyBag::Create(reinterpret_cast<ITypedPropertyBag**>(out));
}

HRESULT CreateBagTools(IUnknown** out) {
  return PropertyBagTools::Create(reinterpret_cast<IPropertyBagTools**>(out));
}

// The columns are id, create, createFrom, createBlank and createFromFlagged; a row that stops
// early gets null for the last. The input row shows the effect: its create is null, so
// CreateInstance gives E_FAIL, while CreateFromProperties reaches Input::CreateFrom with the flag.
// A new class needs its row here before the factory can make it.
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
    // The device enumerator and its filter bag as the capture device lists
    // ask for them: the same devices and an empty bag.
    {&kDeviceEnumerator, CreateSdkObject<CaptureDeviceService, ICaptureDeviceService>, nullptr, nullptr},
    {&kDeviceFilterBag, CreateBag, nullptr, nullptr},
};

}  // namespace

// The rows are searched in order and the first match wins, so a second row with the same id would
// never be reached. The result points into the static table: callers must not free it, and must
// check for null when the id is unknown.
const SdkClass* FindSdkClass(REFCLSID clsid) {
  for (const SdkClass& row : kClasses) {
    if (IsEqualCLSID(*row.clsid, clsid)) return &row;
  }
  return nullptr;
}
