// The product object: construction, its faces, manager registration,
// posting to the GUI thread, the deferred notifications, shutdown and
// destruction.
#include "engine/KestrinProduct.h"

#include <cstring>

#include "EngineLog.h"
#include "core/components/SiteLookups.h"
#include "engine/ManagerOperations.h"
#include "engine/NotificationQueue.h"
#include "engine/ProductCallback.h"
#include "interfaces/DispatchService.h"
#include "interfaces/HostServices.h"
#include "jobmodel/CodecManagerFace.h"
#include "kestrin/MainWindowManagerFace.h"
#include "kestrin/ManagerCallbackIds.h"

namespace {

// Deferred notifications by their number in IKestrinManagerHost (5 to 16).
int CounterOf(int notification) { return notification - 5; }

// Waits for a thread of the product unless it is the calling thread (the
// product's last reference may go on one of its own threads).
void JoinUnlessSelf(LoggedThread& thread) {
  // A thread that waited for its own handle would never wake, hence the id check; without a handle
  // there is nothing to wait for.
  if (thread.HasHandle() && thread.GetThreadId() != GetCurrentThreadId()) thread.Wait();
}

}  // namespace

// The creating thread's id is kept as the GUI thread, so the product has to be constructed on that
// thread.
CKestrinProduct::CKestrinProduct() : guiThread_(GetCurrentThreadId()) {
  notifications_ = NotificationQueue::Create();
  devices_.SetCallback([this](IUnknown* owner, LONG giveUp, LONG listFlag) { OnDeviceRequest(owner, giveUp, listFlag); });
}

CKestrinProduct::~CKestrinProduct() {
  // Shutdown ran already for a released product; a product that never got a
  // reference (a failed creation) stops its threads here.
  StopThreads();
  // Callbacks still queued at the host hold the link, not the product; once it is cut they run
  // without touching this object.
  link_->Cut();
}

// Called from AddJob and StatusSink, so the threads start on first need. A worker id other than 0
// means they were started before, and after StopThreads they can't be started again.
void CKestrinProduct::StartThreads() {
  std::lock_guard<std::mutex> guard(threadsLock_);
  if (threadsStopped_ || worker_.GetThreadId() != 0) return;
  if (notifications_.IsSet()) notificationThread_.Start(&NotificationMain, this, false);
  ENGINE_LOG(kLogDiagnostic1, "Launching new thread for StartEncoding call");
  // The cell is the worker's, freed when it returns.
  worker_.Start(&WorkerMain, new CKestrinProduct*(this), false);
}

// Called by Shutdown and again by the destructor, so each step has to tolerate threads that have
// ended or were never started.
void CKestrinProduct::StopThreads() {
  // Flag, wake, cancel a running encode; then wait for the shutdown thread
  // (which itself waits for the worker), the worker and the notification
  // thread. No thread of the product runs once this returns.
  {
    // The lock StartThreads holds: a start in progress is either complete by now, and gets joined
    // below, or sees the flag and does nothing.
    std::lock_guard<std::mutex> guard(threadsLock_);
    threadsStopped_ = true;
  }
  // Set before any waiting. If the GUI thread is the one stopping, it handles no messages, and a
  // worker blocked in Defer would wait for it forever; this flag makes Defer return E_ABORT.
  InterlockedExchange(&tearingDown_, 1);
  InterlockedExchange(&shutdownFlag_, 1);
  // Added after the flag is set, so that a worker woken by the count finds the flag.
  queue_.Counter().Add(1);
  // A cancel that comes just before the encode call begins is not heard:
  // cancelled again until the worker has left.
  if (worker_.GetThreadId() != 0 && worker_.GetThreadId() != GetCurrentThreadId()) {
    // The guard ends with the loop body, so the queue's mutex is free during each 50 ms wait and
    // the worker can take it on its way out.
    do {
      std::lock_guard<std::mutex> guard(queue_.Mutex());
      if (runningJob_ && runningJob_->sdkJob.IsSet()) runningJob_->sdkJob->Cancel();
    } while (WaitForSingleObject(workerEnded_.Get(), 50) == WAIT_TIMEOUT);
  }
  JoinUnlessSelf(shutdownThread_);
  JoinUnlessSelf(worker_);
  // The queue is told to shut down before its thread is joined, since that thread would otherwise
  // have no reason to leave.
  if (notifications_.IsSet()) notifications_->Shutdown();
  JoinUnlessSelf(notificationThread_);
}

void CKestrinProduct::Shutdown() {
  // Also when no shutdown ran first (a failed start): the worker must not go
  // on running in a DLL that is about to unload.
  StopThreads();
  // Comes before the releases below: Cut waits for a callback running on another thread, and later
  // ones find the link cut, so none meets a half-released product.
  link_->Cut();
  notifications_.Release();
  // Every object the SDK made goes before the SDK itself: its code runs
  // their releases.
  {
    std::lock_guard<std::mutex> guard(jobsLock_);
    while (!jobs_.empty()) jobs_.pop_back();  // from the last to the first
  }
  previews_.StopCropPreview();
  jobViews_.ReleaseCaptureDialogControl();
  audienceTemplates_.reset();
  jobFactory_.Release();
  sdkDeviceObject_.Release();
  codecManager_.Release();
  windows_.Clear();
  managers_.Clear();
  preferences_.Release();
  devices_.Clear();
  sdkLoader_.Close();
  UIProduct::Shutdown();
}

// Both interface ids get the IKestrinProduct face; the explicit cast fixes which base pointer is
// handed out. Other ids go on to the inherited lookup.
HRESULT CKestrinProduct::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IKestrinWindowOpener) || IsEqualIID(iid, IID_IKestrinProductView)) {
    return Answer(static_cast<IKestrinProduct*>(this), out);
  }
  return AddFaces::InnerQueryInterface(iid, out);
}

// The caller receives its own reference. Until a factory has been set by StartUp or UseServices
// the result is E_FAIL and a null pointer.
HRESULT CKestrinProduct::GetJobFactory(IKVJobFactory** factory) {
  if (!factory) return E_POINTER;
  *factory = nullptr;
  if (!jobFactory_.IsSet()) return E_FAIL;
  jobFactory_.AddRefTo(factory);
  return S_OK;
}

HRESULT CKestrinProduct::QueryCodecs(IUnknown** entries) {
  InterfacePtr<IKSOCodecManger> codecs;
  if (!codecManager_.IsSet() || FAILED(codecs.QueryFrom(codecManager_.Get()))) return E_FAIL;
  return codecs->GetCodecs(0, entries);
}

// Hands the callback to the host's dispatch service and returns without waiting for it to run. The
// host is looked up anew for each post, and any failed step is returned to the caller.
HRESULT CKestrinProduct::PostCallback(IUnknown* callback) {
  if (!callback) return E_POINTER;
  InterfacePtr<IHostServices> host;
  HRESULT hr = CreateSiteObject(Context(), IID_IHostServices, host.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IDispatchService> dispatch;
  hr = dispatch.QueryFrom(host.Get());
  if (FAILED(hr)) return hr;
  // Posts may come from several threads; the lock lets them through one at a time.
  std::lock_guard<std::mutex> guard(callbackLock_);
  return dispatch->Post(callback);
}

// Maps the name to a slot, with kCount standing for a name that isn't known. The result is that of
// the registration itself, whether or not the layout document could be passed on.
HRESULT CKestrinProduct::RegisterManager(IUnknown* manager, const char* name) {
  if (!manager || !name) return E_FAIL;
  const ManagerSlot slot = RegisteredManagers::SlotOf(name);
  if (slot == ManagerSlot::kCount) {
    ENGINE_LOG(kLogWarning1, "Unknown manager tried to register with product class");
    return E_FAIL;
  }
  const HRESULT hr = managers_.Register(slot, manager);
  if (slot == ManagerSlot::kAudience || slot == ManagerSlot::kAudienceTemplateSettings) {
    // These two managers are handed the layout document as soon as they register.
    if (auto taker = managers_.Get<ILayoutDocumentTaker>(slot); taker.IsSet()) {
      taker->SetLayoutDocument(windows_.Document());
    }
  }
  return hr;
}

// Unlike RegisterManager, a null name counts as success here, while an unknown one still fails.
HRESULT CKestrinProduct::UnregisterManager(const char* name) {
  if (!name) return S_OK;
  const ManagerSlot slot = RegisteredManagers::SlotOf(name);
  if (slot == ManagerSlot::kCount) {
    ENGINE_LOG(kLogWarning1, "Unknown manager tried to unregister with product class");
    return E_FAIL;
  }
  managers_.Unregister(slot);
  return S_OK;
}

// Has work run through the host's dispatch queue. Called from another thread, S_OK means the
// work's callback has run; called on the GUI thread, it means only that the callback was posted.
HRESULT CKestrinProduct::Defer(SignalCounter& done, std::function<void()> work) {
  const bool gui = OnGuiThread();
  // On the GUI thread the work is only queued: waiting there would wait
  // for the thread's own next message.
  auto callback = ProductCallback::Create(link_, [work = std::move(work), &done, gui] {
    work();
    // Counted only when a caller waits. A count left behind by a GUI thread call could end a later
    // wait on the same counter before its own work ran.
    if (!gui) done.Add(1);
  });
  if (!callback.IsSet()) return E_OUTOFMEMORY;
  const HRESULT hr = PostCallback(callback.Get());
  if (FAILED(hr) || gui) return hr;
  // Waited for in slices: a product being destroyed gives up on work that
  // will never run.
  while (done.WaitFor(1, 100) != S_OK) {
    if (tearingDown_) return E_ABORT;
  }
  return S_OK;
}

// Each notification number has its own counter, so waits for different kinds don't mix: 5 uses
// counter 0, 12 uses 7 and 16 uses 11. E_ABORT isn't logged because it is the expected result
// during teardown.
HRESULT CKestrinProduct::DeferLogged(int notification, std::function<void()> work) {
  const HRESULT hr = Defer(notificationCounters_[CounterOf(notification)], std::move(work));
  if (FAILED(hr) && hr != E_ABORT) {
    ENGINE_LOG(kLogError1, "Deferred notification %d could not be posted (0x%08lX)", notification,
               static_cast<unsigned long>(hr));
  }
  return hr;
}

HRESULT CKestrinProduct::NotifyEncodeState() {
  return DeferLogged(5, [this] { views_->EncodeStateDisplay(); });
}

// Changes are gathered in a list that the first callback to run empties. If 2 and 5 are both added
// before that, it reports {2, 5} together and the second callback finds nothing to report.
HRESULT CKestrinProduct::NotifyJobChanged(LONG index) {
  {
    std::lock_guard<std::mutex> guard(pendingLock_);
    pendingJobChanges_.push_back(index);
  }
  return DeferLogged(6, [this] {
    std::vector<LONG> indices;
    {
      std::lock_guard<std::mutex> guard(pendingLock_);
      // Swapped out under the lock but reported after it is released, so JobsChanged can lead to
      // another NotifyJobChanged without deadlock.
      indices.swap(pendingJobChanges_);
    }
    if (!indices.empty()) views_->JobsChanged(indices);
  });
}

HRESULT CKestrinProduct::NotifyDestinations() {
  return DeferLogged(7, [this] { views_->DestinationList(); });
}

HRESULT CKestrinProduct::NotifySelection() {
  return DeferLogged(8, [this] { views_->SelectionChanged(); });
}

// The four values are captured by copy, because on the GUI thread this call returns before the
// work runs.
HRESULT CKestrinProduct::NotifyCaptureInput(LONG_PTR duration, LONG_PTR video, LONG_PTR audio, LONG_PTR job) {
  return DeferLogged(9, [=, this] { views_->CaptureInput(duration, video, audio, job); });
}

HRESULT CKestrinProduct::NotifyStatisticsStart() {
  return DeferLogged(10, [this] { StartStatistics(); });
}

HRESULT CKestrinProduct::NotifyStatisticsStop() {
  return DeferLogged(11, [this] { StopStatistics(); });
}

HRESULT CKestrinProduct::NotifyRestartPreviews(LONG_PTR job) {
  return DeferLogged(12, [=, this] { views_->SelectedJobFinishedEncoding(reinterpret_cast<JobRecord*>(job)); });
}

HRESULT CKestrinProduct::NotifyStopPreviews(LONG_PTR job) {
  return DeferLogged(13, [=, this] { views_->SelectedJobStartedEncoding(reinterpret_cast<JobRecord*>(job)); });
}

HRESULT CKestrinProduct::NotifyClearCaptureMenus() {
  return DeferLogged(14, [this] { views_->ClearCaptureMenus(); });
}

HRESULT CKestrinProduct::NotifyShowCaptureMenus(IUnknown* input) {
  // The captured reference keeps the input alive until the callback is done with it, even if the
  // caller lets go first.
  InterfacePtr<IUnknown> held(input);
  return DeferLogged(15, [held, this] { views_->ShowCaptureMenus(held.Get()); });
}

HRESULT CKestrinProduct::NotifyRestartSelectedPreviews() {
  return DeferLogged(16, [this] { views_->RestartSelectedPreviews(); });
}

void CKestrinProduct::OnDeviceRequest(IUnknown* owner, LONG giveUp, LONG listFlag) {
  // Not waited for; the values travel with the callback, so requests made
  // one after another never overwrite each other.
  InterfacePtr<IUnknown> held(owner);
  // Holding the owner also keeps its address from being reused before HandleDeviceRequest compares
  // it with the selected job's.
  auto callback = ProductCallback::Create(link_, [this, held, giveUp, listFlag] {
    HandleDeviceRequest(held.Get(), giveUp, listFlag);
  });
  const HRESULT hr = callback.IsSet() ? PostCallback(callback.Get()) : E_OUTOFMEMORY;
  if (FAILED(hr)) {
    ENGINE_LOG(kLogError1, "Device request could not be posted (0x%08lX)", static_cast<unsigned long>(hr));
  }
}

// Three cases. A nonzero giveUp stops the selected job's use of the device if that job is the
// owner. With both values 0 only the device counter is raised. With giveUp 0 and listFlag nonzero,
// the owner's capture input is set up again and its previews restarted.
HRESULT CKestrinProduct::HandleDeviceRequest(IUnknown* owner, LONG giveUp, LONG listFlag) {
  JobRecord* selected = SelectedJob();
  // Compares plain addresses, so the owner has to be passed as the same interface pointer that the
  // job record holds.
  const bool ownsSelected = selected && selected->sdkJob.IsSet() &&
                            static_cast<IUnknown*>(selected->sdkJob.Get()) == owner;
  if (giveUp) {
    if (ownsSelected) {
      views_->SelectedJobFinishedEncoding(selected);
      views_->ClearCaptureMenus();
      if (capture_->IsCaptureInput(selected)) capture_->StopInput(selected);
    }
    // The main window is told even when the owner isn't the selected job.
    if (auto main = managers_.Get<IKestrinMainWindowManager>(ManagerSlot::kMain); main.IsSet()) {
      main->SetCaptureDeviceUnavailable(1);
    }
  } else if (listFlag == 0) {
    // Signals the counter and leaves the views and capture input alone.
    deviceCounter_.Add(1);
  } else if (ownsSelected && capture_->IsCaptureInput(selected)) {
    capture_->ReinitialiseInput(selected);
    views_->RestartSelectedPreviews();
  }
  return S_OK;
}

HRESULT CKestrinProduct::ReleaseCaptureDevices() { return devices_.ReleaseUnflagged(); }

// Starts the threads first, so that the notification thread is there to serve the sink. Without a
// queue the result is an empty pointer.
InterfacePtr<IStatusSink> CKestrinProduct::StatusSink() {
  StartThreads();
  InterfacePtr<IStatusSink> sink;
  if (notifications_.IsSet()) sink.QueryFrom(notifications_.Get());
  return sink;
}

HRESULT CKestrinProduct::FlushNotifications() {
  return notifications_.IsSet() ? notifications_->Flush() : E_FAIL;
}

// Takes ownership of the record and returns its position in the list. A job without an SDK object
// or event source is still added; it just has no status events connected.
LONG CKestrinProduct::AddJob(std::unique_ptr<JobRecord> job) {
  StartThreads();
  if (job->sdkJob.IsSet() && notifications_.IsSet()) {
    InterfacePtr<IUnknown> source;
    InterfacePtr<IStatusEventSource> events;
    if (SUCCEEDED(job->sdkJob->GetEventSource(source.Receive())) && SUCCEEDED(events.QueryFrom(source.Get()))) {
      // Connected before the record is moved into the list, as `job` is empty after that.
      notifications_->AddSource(events.Get());
    }
  }
  std::lock_guard<std::mutex> guard(jobsLock_);
  jobs_.push_back(std::move(job));
  return static_cast<LONG>(jobs_.size() - 1);
}

// An index out of range, negative ones included, gives null. The list owns the record; it keeps
// its address when the list grows, because the list stores pointers.
JobRecord* CKestrinProduct::Job(LONG index) {
  std::lock_guard<std::mutex> guard(jobsLock_);
  return index >= 0 && static_cast<size_t>(index) < jobs_.size() ? jobs_[index].get() : nullptr;
}

LONG CKestrinProduct::JobCount() {
  std::lock_guard<std::mutex> guard(jobsLock_);
  return static_cast<LONG>(jobs_.size());
}

// Returns copies, so the caller can use the names without holding the lock.
std::vector<std::string> CKestrinProduct::JobNames() {
  std::lock_guard<std::mutex> guard(jobsLock_);
  std::vector<std::string> names;
  names.reserve(jobs_.size());
  for (const auto& job : jobs_) names.push_back(StoredJobName(*job));
  return names;
}

bool CKestrinProduct::ValidIndex(LONG index) { return Job(index) != nullptr; }

void CKestrinProduct::SelectJobs(std::vector<LONG> indices) {
  // SelectedJob takes jobsLock_ itself and that mutex isn't recursive, so both calls to it stay
  // outside the guarded block. This one has to come before the selection is replaced.
  JobRecord* left = SelectedJob();
  // Read before the move below, which leaves `indices` without dependable contents.
  const LONG count = static_cast<LONG>(indices.size());
  {
    std::lock_guard<std::mutex> guard(jobsLock_);
    selection_ = std::move(indices);
  }
  ShowStatisticsSelection(left, count, SelectedJob());
}

// Gives a record only when exactly one job is selected. With five jobs, selection {3} gives record
// 3, while {}, {1, 3} and {7} give null.
JobRecord* CKestrinProduct::SelectedJob() {
  std::lock_guard<std::mutex> guard(jobsLock_);
  if (selection_.size() != 1) return nullptr;
  const LONG index = selection_.front();
  return index >= 0 && static_cast<size_t>(index) < jobs_.size() ? jobs_[index].get() : nullptr;
}

// Returns the first job in list order that is in either of the two states, or -1 if there is none.
LONG CKestrinProduct::EncodingJobIndex() {
  std::lock_guard<std::mutex> guard(jobsLock_);
  for (size_t index = 0; index < jobs_.size(); ++index) {
    const LONG state = jobs_[index]->state;
    if (state == kJobEncoding || state == kJobState7) return static_cast<LONG>(index);
  }
  return -1;
}

HRESULT CKestrinProduct::GetSelectedJobRecord(JobRecord** record) {
  if (!record) return E_POINTER;
  *record = SelectedJob();
  return *record ? S_OK : E_FAIL;
}

// A null argument selects the product's own default for that part, so after this call none of the
// four pointers is null.
void CKestrinProduct::SetSeams(JobViewsSeam* views, JobListSeam* jobList, PrefiltersSeam* prefilters,
                               CaptureSeam* capture) {
  views_ = views ? views : &jobViews_;
  jobList_ = jobList ? jobList : &defaultJobList_;
  prefilters_ = prefilters ? prefilters : &defaultPrefilters_;
  capture_ = capture ? capture : &defaultCapture_;
}

void CKestrinProduct::UseServices(IKVJobFactory* factory, IKestrinPreferences* preferences) {
  jobFactory_ = InterfacePtr<IKVJobFactory>(factory);
  preferences_ = InterfacePtr<IKestrinPreferences>(preferences);
}

std::vector<LONG> CKestrinProduct::Selection() {
  std::lock_guard<std::mutex> guard(jobsLock_);
  return selection_;
}

// The reference added here belongs to the caller, who has to release it.
HRESULT CKestrinProduct::GetProductContext(IKSOObjectFactory** context) {
  if (!context) return E_POINTER;
  *context = Context();
  if (!*context) return E_FAIL;
  (*context)->AddRef();
  return S_OK;
}

// A separate thread does the waiting, so the caller stays free to handle messages, which the
// worker's deferred notifications need in order to finish.
HRESULT CKestrinProduct::StartShutdown() {
  return shutdownThread_.Start(&ShutdownMain, this, false) ? S_OK : E_FAIL;
}

DWORD WINAPI CKestrinProduct::ShutdownMain(void* product) {
  static_cast<CKestrinProduct*>(product)->RunShutdown();
  return 0;
}

// The orderly way out: unlike StopThreads it neither cancels the encode nor sets tearingDown_, so
// the worker's deferred work is still carried out while this thread waits.
void CKestrinProduct::RunShutdown() {
  InterfacePtr<IKestrinLogReceiver> receiver;
  if (SUCCEEDED(CreateSiteObject(Context(), CLSID_LogReceiver, receiver.Receive()))) receiver->StopReceiving();
  InterlockedExchange(&shutdownFlag_, 1);
  queue_.Counter().Add(1);
  worker_.Wait();  // a running encode finishes first
  // Comes only after the worker has ended, and before the main window manager hears that shutdown
  // is complete.
  Unlock();
  if (auto main = managers_.Get<IKestrinMainWindowManager>(ManagerSlot::kMain); main.IsSet()) {
    main->ShutdownComplete();
  }
}

// S_OK means no other file destination of the selected job uses the name, E_FAIL that one does.
// Without a single selected job or a filename there is nothing to compare, so the result is S_OK.
HRESULT CKestrinProduct::HasFileDestination(const char* filename) {
  JobRecord* job = SelectedJob();
  if (!job || !filename) return S_OK;
  for (size_t index = 0; index < job->outputs.size(); ++index) {
    // The destination being edited may keep its own file.
    if (static_cast<LONG>(index) == editedDestination_) continue;
    const auto& output = job->outputs[index];
    const char* kind = nullptr;
    const char* name = nullptr;
    // Outputs of another kind, or whose properties can't be read, never count as a clash.
    if (SUCCEEDED(output->GetString("pluginType", &kind)) && kind && _stricmp(kind, "fileDestination") == 0 &&
        SUCCEEDED(output->GetString("filename", &name)) && name && std::strcmp(name, filename) == 0) {
      return E_FAIL;
    }
  }
  return S_OK;
}
