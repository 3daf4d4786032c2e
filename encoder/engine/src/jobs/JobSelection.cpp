// The selection of jobs: replacing it hands the capture devices of the job
// left to the job selected, and tells the managers which job they show.
#include <algorithm>

#include "engine/BusyCursor.h"
#include "engine/JobNames.h"
#include "engine/JobQueries.h"
#include "engine/KestrinProduct.h"
#include "foundation/EncodingSettings.h"
#include "foundation/LogBinding.h"
#include "jobmodel/FilterChainFace.h"

namespace {

// Unlike IsBusyState in the job list, this leaves out queued jobs; HandBackCaptureDevices tests
// for those itself.
bool Running(const JobRecord* job) { return job->state == kJobEncoding || job->state == kJobState7; }

// The job's input when it is a capture input.
InterfacePtr<ITypedPropertyBag> CaptureInputOf(JobRecord* job) {
  InterfacePtr<ITypedPropertyBag> input;
  if (!job->sdkJob.IsSet() || FAILED(job->sdkJob->GetInput(input.Receive())) || !input.IsSet() ||
      BagString(input.Get(), "pluginType") != "captureInput") {
    // A new unset pointer, because input may well be set here, just not to a capture input.
    return InterfacePtr<ITypedPropertyBag>();
  }
  return input;
}

// The bag a capture input was made from.
InterfacePtr<ITypedPropertyBag> UserBagOf(ITypedPropertyBag* input) {
  InterfacePtr<ITypedPropertyBag> bag;
  if (SUCCEEDED(input->GetBag("userSpecifiedPropBag", bag.Receive())) && bag.IsSet()) return bag;
  InterfacePtr<IUnknown> object;
  if (SUCCEEDED(input->GetObject("userSpecifiedPropBag", object.Receive())) && object.IsSet()) bag.QueryFrom(object.Get());
  return bag;
}

}  // namespace

// Falls back to the id itself when no device is found. Claims and releases both go through this
// function, so they address the registry by the same kind of name.
std::string CKestrinProduct::CaptureDeviceName(const std::string& id, int kind) {
  std::vector<std::string> devices;
  if (SUCCEEDED(GetCaptureDevices(id.c_str(), kind, jobFactory_.Get(), devices)) && !devices.empty()) {
    return devices.front();
  }
  return id;
}

// The names are worked out first, then the input lets go of its devices, and only then does the
// registry release them.
void CKestrinProduct::GiveBackCaptureDevices(ITypedPropertyBag* input) {
  const std::string audio = CaptureDeviceName(BagString(input, "audioDeviceID"), 1);
  const std::string video = CaptureDeviceName(BagString(input, "videoDeviceID"), 0);
  InterfacePtr<IKVCaptureInput> capture;
  if (SUCCEEDED(capture.QueryFrom(input))) capture->GiveBackDevices();
  devices_.Release(audio.c_str());
  devices_.Release(video.c_str());
}

// Ownership is recorded only once the input has restarted and reports "Okay"; otherwise the
// registry stays as it was.
void CKestrinProduct::ReclaimCaptureDevices(JobRecord* job, ITypedPropertyBag* input) {
  InterfacePtr<IKVCaptureInput> capture;
  if (!job->sdkJob.IsSet() || FAILED(capture.QueryFrom(input)) || FAILED(capture->Restart())) return;
  if (BagString(input, "Status") != "Okay") return;
  devices_.SetOwner(CaptureDeviceName(BagString(input, "audioDeviceID"), 1).c_str(), job->sdkJob.Get(), 1);
  devices_.SetOwner(CaptureDeviceName(BagString(input, "videoDeviceID"), 0).c_str(), job->sdkJob.Get(), 1);
}

void CKestrinProduct::HandBackCaptureDevices(JobRecord* job) {
  // A queued or running capture job keeps its devices for its run.
  if (Running(job) || job->state == kJobQueued) return;
  InterfacePtr<ITypedPropertyBag> input = CaptureInputOf(job);
  if (!input.IsSet()) return;
  BusyCursor busy(cursorService_.Get());
  // An input that is not running has no devices to give back; only the job's ownership entries are
  // dropped.
  if (BagString(input.Get(), "Status") != "Okay") {
    devices_.RemoveOwner(job->sdkJob.Get());
    return;
  }
  GiveBackCaptureDevices(input.Get());
  views_->ClearCaptureMenus();
  if (auto main = MainManager(); main.IsSet()) main->SetCaptureDeviceUnavailable(0);
}

// Claims the job's devices, then acts on the input's status: a hibernating input is restarted, a
// failed or forced one is made anew, a running one only gets its menus. If the status is
// "Hibernating" but the video device is refused, both is false and the last branch reports the
// device unavailable.
void CKestrinProduct::WakeCaptureInput(JobRecord* job) {
  if (Running(job)) return;
  InterfacePtr<ITypedPropertyBag> input = CaptureInputOf(job);
  if (!input.IsSet()) return;
  BusyCursor busy(cursorService_.Get());
  InterfacePtr<ITypedPropertyBag> user = UserBagOf(input.Get());
  // A device the input does not use is not claimed: 0 as if it were free.
  // The registry takes over the reference it is given.
  const auto acquire = [&](const char* key, int kind) {
    const std::string id = BagString(user.Get(), key);
    if (id.empty()) return S_OK;
    IUnknown* owner = job->sdkJob.Get();
    owner->AddRef();
    return devices_.Acquire(CaptureDeviceName(id, kind).c_str(), owner, 1);
  };
  const HRESULT audio = acquire("audioDeviceID", 1);
  const HRESULT video = acquire("videoDeviceID", 0);
  // Compared with S_OK exactly, so another success code such as S_FALSE does not count as a claim.
  const bool both = audio == S_OK && video == S_OK;
  const std::string status = BagString(input.Get(), "Status");
  auto main = MainManager();
  const auto available = [&](LONG unavailable) {
    if (main.IsSet()) main->SetCaptureDeviceUnavailable(unavailable);
  };
  if (status == "Hibernating" && both) {
    InterfacePtr<IKVCaptureInput> capture;
    if (SUCCEEDED(capture.QueryFrom(input.Get()))) capture->Restart();
    views_->ShowCaptureMenus(input.Get());
    available(0);
  } else if ((status == "ForcedInit" || status == "initializationFailed") && both) {
    if (!RecreateCaptureInput(job, input.Get())) return;
    views_->ShowCaptureMenus(input.Get());
    available(0);
  } else if (status == "Okay") {
    views_->ShowCaptureMenus(input.Get());
    available(0);
  } else {
    views_->ClearCaptureMenus();
    available(1);
  }
}

// The old selection is left first, the new one is stored next, and then the input is woken and the
// views are told. Devices move only for a single selected job, on either side.
HRESULT CKestrinProduct::SelectJobs(const LONG* indices, LONG count, LONG notify) {
  if (count < 0 || (count > 0 && !indices)) return E_INVALIDARG;
  std::vector<LONG> old;
  {
    std::lock_guard<std::mutex> guard(jobsLock_);
    old = selection_;
  }
  // Only reselecting the same single job is skipped. Empty and multiple selections run through
  // again, which lets callers use them to refresh the windows.
  if (count == 1 && old.size() == 1 && old.front() == indices[0]) return S_OK;

  if (JobRecord* left = old.empty() ? nullptr : Job(old.front())) {
    BusyCursor busy(cursorService_.Get());
    views_->LeaveSelectedJob(left);
  }
  // Must come before WakeCaptureInput below, or a device shared by both jobs would still be held
  // by the old one when the new one claims it.
  if (JobRecord* left = old.size() == 1 ? Job(old.front()) : nullptr) HandBackCaptureDevices(left);

  std::vector<LONG> fresh(indices, indices + count);
  // Sorted so that front() is the lowest index, which stands for the whole selection here and in
  // IsSelectedJobEncoding.
  std::stable_sort(fresh.begin(), fresh.end());
  {
    std::lock_guard<std::mutex> guard(jobsLock_);
    selection_ = fresh;
  }
  JobRecord* single = fresh.size() == 1 ? Job(fresh.front()) : nullptr;
  if (single) WakeCaptureInput(single);

  OpenWindow(kWindowJobSettings);
  OpenWindow(kWindowOutputs);
  const std::string name = single ? StoredJobName(*single) : std::string();
  NameLogThread(name.empty() ? "Unknown" : name.c_str(), GetCurrentThreadId());
  views_->ShowSelection(fresh.empty() ? nullptr : Job(fresh.front()), static_cast<LONG>(fresh.size()), notify != 0);
  if (!single) {
    if (auto main = MainManager(); main.IsSet()) main->SetOutputs(nullptr, nullptr, nullptr, nullptr);
  }
  if (notify) {
    views_->DestinationList();
    views_->RefreshJobViewsForSelection();
    views_->SelectionChanged();
    OpenWindow(kWindowStatistics);
    if (single && single->state == kJobEncoding) views_->StatisticsStart();
  }
  InterfacePtr<ITypedPropertyBag> input;
  if (single && single->sdkJob.IsSet() && SUCCEEDED(single->sdkJob->GetInput(input.Receive())) &&
      BagString(input.Get(), "Status") == "Okay") {
    BusyCursor busy(cursorService_.Get());
    views_->RefreshSelectedJob(false);
  }
  // Left until last because readiness depends on the input's status, which WakeCaptureInput may
  // just have changed, for instance by making a failed input anew.
  if (!fresh.empty()) views_->ReevaluateJobReadiness(fresh.front(), notify != 0);
  return S_OK;
}
