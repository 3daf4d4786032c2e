// The notification thread: the status records of the runs become job texts,
// output states and deferred notifications.
#include "EngineLog.h"
#include "core/util/SystemErrorText.h"
#include "engine/KestrinProduct.h"
#include "engine/ProgressText.h"
#include "jobmodel/BagString.h"
#include "jobmodel/DestinationFace.h"
#include "jobmodel/TimeValueFace.h"

namespace {

// The output state a destination record sets; 0 for codes that set none.
LONG OutputStateOf(LONG code) {
  switch (code) {
    case kStatusDestinationOpened: return 1;
    case kStatusDestinationMerging: return 2;
    case kStatusDestinationDone: return 7;
    case kStatusDestinationFailed: return 6;
    case kStatusDestinationState3: return 3;
    case kStatusDestinationState4: return 4;
    case kStatusDestinationState5: return 5;
    default: return 0;
  }
}

// The seconds of the first input's "duration"; -1.0 when unknown.
double InputDuration(JobRecord* job) {
  if (job->inputs.empty() || !job->inputs.front().IsSet()) return -1.0;
  InterfacePtr<IUnknown> object;
  InterfacePtr<IKVTimeValue> time;
  double seconds = -1.0;
  if (SUCCEEDED(job->inputs.front()->GetObject("duration", object.Receive())) &&
      SUCCEEDED(time.QueryFrom(object.Get())))
    time->GetSeconds(&seconds);
  return seconds;
}

InterfacePtr<IUnknown> Identity(IUnknown* object) {
  InterfacePtr<IUnknown> identity;
  if (object) identity.QueryFrom(object);
  return identity;
}

// Sets the output state of the job's output that is `object`; an object
// that is none of the job's outputs changes nothing.
void SetOutputState(JobRecord* job, IUnknown* object, LONG code, const StatusRecord& record) {
  InterfacePtr<IUnknown> destination;
  if (!object || FAILED(object->QueryInterface(CLSID_KVDestination, reinterpret_cast<void**>(destination.Receive()))))
    return;
  const auto identity = Identity(destination.Get());
  for (size_t index = 0; index < job->outputs.size(); ++index) {
    if (Identity(job->outputs[index].Get()).Get() != identity.Get()) continue;
    if (job->outputStates.size() < job->outputs.size()) job->outputStates.resize(job->outputs.size());
    JobOutputState& state = job->outputStates[index];
    state.state = OutputStateOf(code);
    if (code == kStatusDestinationDone) {
      state.value = 0;
    } else if (code != kStatusDestinationOpened) {
      state.value = record.value;
    }
    return;
  }
}

// Why a file output failed, in the system's words; a full disk is named, as
// the new file needs room beside the earlier one it replaces once complete.
std::string OutputFailure(const std::string& file, DWORD error) {
  const std::string reason = SystemErrorText(error);
  char volume[MAX_PATH];
  if ((error != ERROR_DISK_FULL && error != ERROR_HANDLE_DISK_FULL) ||
      !GetVolumePathNameA(file.c_str(), volume, sizeof volume)) {
    return reason;
  }
  return std::string("there is no room for it on the disk ") + volume + " (" + reason + ")";
}

// A file output the system refused (a read-only file, a full disk) says why
// in the log, where its row shows no more than " Error"; a finished file that
// could not take its place, where it is kept.
void LogRefusedOutput(const StatusRecord& record) {
  InterfacePtr<ITypedPropertyBag> destination;
  if (HRESULT_FACILITY(record.value) != FACILITY_WIN32 || !record.object.IsSet() ||
      FAILED(destination.QueryFrom(record.object.Get()))) {
    return;
  }
  const std::string file = BagString(destination.Get(), "actualOutputFilename");
  if (file.empty()) return;
  const std::string reason = OutputFailure(file, HRESULT_CODE(record.value));
  if (record.hasText && !record.text.empty()) {
    ENGINE_LOG(kLogError, "The output file %s could not be replaced: %s. The finished file is kept as %s.",
               file.c_str(), reason.c_str(), record.text.c_str());
  } else {
    ENGINE_LOG(kLogError, "The output file %s could not be written: %s", file.c_str(), reason.c_str());
  }
}

}  // namespace

DWORD WINAPI CKestrinProduct::NotificationMain(void* product) {
  static_cast<CKestrinProduct*>(product)->RunNotifications();
  return 0;
}

void CKestrinProduct::RunNotifications() {
  InterfacePtr<INotificationQueue> queue = notifications_;
  StatusRecord record;
  // A record leaves the queue only once handled, so Flush returns only when
  // every record posted before it was handled.
  while (SUCCEEDED(queue->WaitNext(&record))) {
    HandleStatus(record);
    queue->PopHead();
  }
}

void CKestrinProduct::HandleStatus(const StatusRecord& record) {
  if (ShuttingDown()) return;
  const LONG code = record.code;
  const bool destinationCode = code >= kStatusDestinationOpened && code <= kStatusDestinationState5 &&
                               code != kStatusDestinationIgnored;
  const bool jobCode = code >= kStatusFirstPass && code <= kStatusProgressOther;
  if (code != kStatusRunStarted && !destinationCode && !jobCode) return;  // unknown codes are dropped

  // What to post once the job-list mutex is let go: no thread waits for the
  // GUI thread while holding it (the GUI thread may be waiting for it).
  bool encodeState = false;
  {
    std::lock_guard<std::mutex> guard(queue_.Mutex());
    const auto head = queue_.Head();
    JobRecord* job = head ? head->job : nullptr;
    const bool selected = job && SelectedJob() == job;
    switch (code) {
      case kStatusFirstPass:
        if (!job) break;
        job->statusText = "Analyzing (1st pass)";
        jobList_->SetAudioMonitorForPass(0);
        secondPassFlag_ = 0;
        encodeState = selected;
        break;
      case kStatusPassEnded:
        if (!job) break;
        job->statusText.clear();
        if (selected && views_->ShowsLevelMetersOf(job)) views_->ReleaseLevelMeters();
        break;
      case kStatusSecondPass:
        if (secondPassFlag_) break;  // once per run
        if (job) {
          job->secondPassReached = 1;
          job->statusText = "Encoding (2nd Pass)";
          if (selected) {
            views_->ConnectLevelMeters(job);
            BOOL showOutputAudio = FALSE;
            if (preferences_.IsSet()) preferences_->GetBool("Main", "ShowOutputAudio", &showOutputAudio);
            jobList_->SetAudioMonitorForPass(showOutputAudio);
            encodeState = true;
          }
        }
        secondPassFlag_ = 1;
        break;
      case kStatusRunEnded:
        if (job) job->statusText.clear();
        break;
      case kStatusProgress:
      case kStatusProgressOther:
        if (job && InputDuration(job) != -1.0) job->statusText = ProgressText(job->statusText, record.value);
        break;
      default:
        if (job && destinationCode) SetOutputState(job, record.object.Get(), code, record);
        break;
    }
  }
  if (code == kStatusRunStarted) {
    NotifyStatisticsStart();
    NotifyEncodeState();
    return;
  }
  if (encodeState) NotifyEncodeState();
  if (code == kStatusDestinationFailed) LogRefusedOutput(record);
  if (destinationCode) NotifyDestinations();
  if (jobCode || code == kStatusDestinationDone || code == kStatusDestinationFailed) {
    NotifyJobChanged(EncodingJobIndex());
  }
}
