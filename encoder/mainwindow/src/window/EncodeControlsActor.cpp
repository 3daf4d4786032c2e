/*
 * Runs the Encode and Stop buttons for the selected jobs. SetSite finds the main manager and
 * registers this actor with it, and ListenTo picks up the two buttons by role. A press goes
 * through Activated to Encode or Stop, which read the selection, start, queue, stop or dequeue the
 * jobs, and then disable both buttons. Refresh works out from the job states what is allowed, sets
 * the buttons and returns the same two answers for the menu items.
 */
#include "mainwindow/EncodeControlsActor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/components/SiteLookups.h"
#include "foundation/LogBinding.h"
#include "kestrin/JobRecord.h"
#include "kestrin/ManagerRegistry.h"
#include "kestrin/WindowManager.h"

namespace {

constexpr char kRole[] = "EncodeControls";

void LogUnknown(const char* text) {
  SetLogLocation("ceqencodecontrolsactor", __LINE__);
  LogMessage(kLogError1, kLogAreaEncoderUI, "%s", text);
}

bool In(LONG state, std::initializer_list<LONG> states) {
  return std::find(states.begin(), states.end(), state) != states.end();
}

}  // namespace

HRESULT EncodeControlsActor::SetSite(IUnknown* site) {
  HRESULT hr = ActorBase::SetSite(site);
  if (FAILED(hr)) return hr;
  InterfacePtr<IManagerRegistry> registry;
  hr = CreateSiteObject(Context(), CLSID_ManagerRegistry, registry.Receive());
  InterfacePtr<IUnknown> manager;
  if (SUCCEEDED(hr)) hr = registry->FindManager("Main", manager.Receive());
  if (SUCCEEDED(hr)) hr = jobs_.QueryFrom(manager.Get());
  InterfacePtr<IKestrinWindowManager> windows;
  if (SUCCEEDED(hr)) hr = windows.QueryFrom(manager.Get());
  // The cast picks the interface the window manager expects under this role, and StopListening
  // removes it by the same role.
  if (SUCCEEDED(hr)) hr = windows->RegisterActor(static_cast<IKestrinEncodeControls*>(this), kRole);
  return hr;
}

HRESULT EncodeControlsActor::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  const HRESULT hr = ActorBase::ListenTo(control, element);
  if (FAILED(hr)) return hr;
  ++connections_;
  // Controls the listing accepts are counted as connections but need no role of their own here.
  if (listing_.Attaching(control, element)) return hr;
  std::string role;
  ReadComponentAttribute(control, "role", &role);
  if (role == "Encode") {
    encode_.QueryFrom(control);
  } else if (role == "Stop") {
    stop_.QueryFrom(control);
  } else {
    LogUnknown("Unknown component trying to connect to Encode Controls Actor");
  }
  return hr;
}

HRESULT EncodeControlsActor::StopListening(IUnknown* control) {
  const HRESULT hr = ActorBase::StopListening(control);
  if (!listing_.Detaching(control)) {
    std::string role;
    ReadComponentAttribute(control, "role", &role);
    if (role == "Encode") {
      encode_.Release();
    } else if (role == "Stop") {
      stop_.Release();
    } else {
      LogUnknown("Trying to diconnect unknown component from Encode Controls Actor");
    }
  }
  // The registration ends with the last control. Releasing jobs_ afterwards makes ReadSelection
  // fail, so later presses do nothing.
  if (connections_ > 0 && --connections_ == 0 && jobs_.IsSet()) {
    InterfacePtr<IKestrinWindowManager> windows;
    if (SUCCEEDED(windows.QueryFrom(jobs_.Get()))) windows->UnregisterActor(nullptr, kRole);
    jobs_.Release();
  }
  return hr;
}

void EncodeControlsActor::Shutdown() {
  encode_.Release();
  stop_.Release();
  jobs_.Release();
  ActorBase::Shutdown();
}

// Fills indices with the selected rows and returns false when there is no manager or the read
// fails, in which case the contents must not be used. An empty selection is a success with an
// empty vector.
bool EncodeControlsActor::ReadSelection(std::vector<LONG>* indices) {
  if (!jobs_.IsSet()) return false;
  const LONG count = jobs_->GetSelectedJobCount();
  indices->assign(static_cast<size_t>(std::max<LONG>(count, 0)), 0);
  LONG read = count;
  if (count > 0 && FAILED(jobs_->GetSelectedJobs(indices->data(), &read))) return false;
  // The manager may hand back fewer rows than it counted, so the zeros left at the end are cut
  // off; otherwise they would pass for job 0.
  indices->resize(static_cast<size_t>(std::max<LONG>(read, 0)));
  return true;
}

void EncodeControlsActor::DisableBoth() {
  // The next Refresh enables them again.
  if (encode_.IsSet()) encode_->SetEnabled(FALSE);
  if (stop_.IsSet()) stop_->SetEnabled(FALSE);
}

void EncodeControlsActor::Encode() {
  std::vector<LONG> selection;
  if (!ReadSelection(&selection)) return;
  LONG encoding = -1;
  bool started = SUCCEEDED(jobs_->GetEncodingJob(&encoding));
  // Goes from the last selected job to the first. With rows 2, 5 and 7 chosen and nothing
  // encoding, 7 is started, then 5 and 2 are queued; with an encode already running all three are
  // queued.
  for (auto index = selection.rbegin(); index != selection.rend(); ++index) {
    if (started) {
      jobs_->QueueJob(*index);
    } else {
      jobs_->StartJob(*index);
      started = true;
    }
  }
  DisableBoth();
}

void EncodeControlsActor::Stop() {
  std::vector<LONG> selection;
  if (!ReadSelection(&selection)) return;
  LONG encoding = -1;
  // With nothing encoding, -1 matches no row and every selected job is taken out of the queue.
  if (FAILED(jobs_->GetEncodingJob(&encoding))) encoding = -1;
  for (LONG index : selection) {
    if (index == encoding) {
      jobs_->StopJob(index);
    } else {
      jobs_->DequeueJob(index);
    }
  }
  DisableBoth();
}

HRESULT EncodeControlsActor::Activated(IUnknown* sender) {
  std::string role;
  if (!ReadComponentAttribute(sender, "role", &role)) return S_OK;
  if (role == "Encode") Encode();
  if (role == "Stop") Stop();
  return S_OK;
}

// Both results are cleared before the selection is read, so a caller gets 0 and 0 when it cannot
// be read.
HRESULT EncodeControlsActor::Refresh(LONG* encodeEnabled, LONG* stopEnabled) {
  if (!encodeEnabled || !stopEnabled) return E_POINTER;
  *encodeEnabled = 0;
  *stopEnabled = 0;
  std::vector<LONG> selection;
  // A selection that cannot be read leaves the buttons as they are.
  if (!ReadSelection(&selection)) return S_OK;
  bool encode = !selection.empty();
  bool stop = !selection.empty();
  for (LONG index : selection) {
    const LONG state = jobs_->GetJobState(index);
    const bool pending = jobs_->IsRequestPending(index) == 1;
    // One job follows a stricter rule than several: a queued job on its own cannot be encoded
    // again, while in a larger selection it does not block Encode.
    if (selection.size() == 1) {
      encode = In(state, {kJobReady, kJobStopped, kJobDone, kJobError}) && !pending;
      stop = In(state, {kJobQueued, kJobEncoding}) && !pending;
    } else {
      // With several jobs each one must agree. A ready and a queued job together allow Encode but
      // not Stop, and one pending request turns both off.
      encode = encode && In(state, {kJobReady, kJobQueued, kJobStopped, kJobDone, kJobError}) && !pending;
      stop = stop && In(state, {kJobQueued, kJobEncoding, kJobState7}) && !pending;
    }
  }
  if (encode_.IsSet()) encode_->SetEnabled(encode ? TRUE : FALSE);
  if (stop_.IsSet()) stop_->SetEnabled(stop ? TRUE : FALSE);
  *encodeEnabled = encode ? 1 : 0;
  *stopEnabled = stop ? 1 : 0;
  return S_OK;
}
