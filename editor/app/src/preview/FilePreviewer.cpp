/*
 * Plays media files through an engine DLL loaded at run time. Init loads the module and creates
 * the engine, a windowed site and a player; if a step fails, Close undoes what was built. Play,
 * Pause and Seek do not touch the player themselves: they queue an operation in pending_, and the
 * engine's scheduler calls Func, which runs the oldest one. OpenURL and Stop act on the player at
 * once. The engine calls back through the site, advise sink and error sink faces, and playback
 * events go on to owner_ when one is set.
 */
#include "app/FilePreviewer.h"

#include <cstdio>
#include <new>
#include <string>
#include <utility>

#include "core/dll/ModuleFunction.h"
#include "media/DllAccess.h"
#include "media/EditorLog.h"
#include "preview/ObjectReceiver.h"
#include "preview/PreviewTrace.h"

namespace {

using previewtrace::Hex;
using previewtrace::kTrace;

constexpr char kEngineFile[] = "qven3260.dll";
// Notifications that come with every tick of playback.
constexpr int kTickTrace = 2;

// A text of a trace line: between double quotes, or <NULL>.
std::string Quoted(const char* text) { return text != nullptr ? "\"" + std::string(text) + "\"" : "<NULL>"; }

}  // namespace

// Asks the engine for another of its interfaces. Without an engine the result is empty, so callers
// test IsSet() and choose the error code themselves.
template <class Face>
InterfacePtr<Face> CTKVFilePreviewer::EngineFace() const {
  InterfacePtr<Face> face;
  if (engine_ != nullptr) face.QueryFrom(engine_);
  return face;
}

HRESULT CTKVFilePreviewer::Init() {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::Init()");
  // InitSteps returns at the first failing step and leaves the earlier ones in place; the Close
  // below takes them down again, so a failed Init can be tried anew.
  HRESULT hr = InitSteps();
  if (FAILED(hr)) {
    editor::WriteLog(kTrace, "CTKVFilePreviewer::Init(): failed (res = 0x%08x), Destroying...", Hex(hr));
    Close();
    editor::WriteLog(kTrace, "CTKVFilePreviewer::Init(): Destroyed");
  }
  editor::WriteLog(kTrace, "CTKVFilePreviewer::Init(): Done, res = 0x%08x", Hex(hr));
  return hr;
}

HRESULT CTKVFilePreviewer::InitSteps() {
  // A loaded module stands for a finished Init, because a failed one goes through Close, which
  // sets module_ back to null.
  if (module_ != nullptr) return S_OK;
  editor::WriteLog(kTrace, "CTKVFilePreviewer::Init(): loading ksocore library");
  const char* folder = editor::GetDllAccessPath().GetPathForType(DT_Common);
  // No separator is added here, so the folder text has to end with one.
  const std::string path = std::string(folder != nullptr ? folder : "") + kEngineFile;
  module_ = LoadLibraryA(path.c_str());
  if (module_ == nullptr) return PREVIEW_E_NOT_OPEN;

  editor::WriteLog(kTrace, "CTKVFilePreviewer::Init(): setting dll access paths");
  const auto setPaths = ModuleFunction<SetDLLAccessPathProc>(module_, "SetDLLAccessPath");
  if (setPaths == nullptr) return PREVIEW_E_NOT_OPEN;
  // The module gets its paths before CreateEngine runs, so they are in place when the engine is
  // made.
  editor::GetDllAccessPath().PassToDll(setPaths);

  editor::WriteLog(kTrace, "CTKVFilePreviewer::Init(): getting proc addresses");
  createEngine_ = ModuleFunction<CreateEngineProc>(module_, "CreateEngine");
  closeEngine_ = ModuleFunction<CloseEngineProc>(module_, "CloseEngine");
  // Both functions are required before an engine exists. Close relies on this: a set engine_ means
  // that closeEngine_ is set too.
  if (createEngine_ == nullptr || closeEngine_ == nullptr) return PREVIEW_E_NOT_OPEN;

  editor::WriteLog(kTrace, "CTKVFilePreviewer::Init(): creating client engine");
  HRESULT hr = createEngine_(&engine_);
  if (FAILED(hr)) {
    // Whatever a failed call left in the pointer is dropped, so Close does not hand it to
    // closeEngine_.
    engine_ = nullptr;
    return hr;
  }
  if (engine_ == nullptr) return E_POINTER;

  editor::WriteLog(kTrace, "CTKVFilePreviewer::Init(): creating windowed site");
  hr = CreateWindowedSite();
  if (FAILED(hr)) return hr;

  editor::WriteLog(kTrace, "CTKVFilePreviewer::Init(): creating player context");
  // Adopt takes over the one reference that Create returns. The context has to exist before
  // CreatePlayer, which passes it to the new player.
  context_ = InterfacePtr<CPlayerClientContext>::Adopt(CPlayerClientContext::Create());
  if (!context_.IsSet()) return E_OUTOFMEMORY;
  // The context keeps a reference to this object while this object holds the context. Close
  // releases context_ and so gives up this side of the circle; dropping the last outside reference
  // without Close would leave both alive.
  hr = context_->AddInterface(IID_IKSOSiteSupplier, static_cast<IKSOSiteSupplier*>(this));
  if (FAILED(hr)) return hr;
  return CreatePlayer();
}

// Makes the site that shows the video in a window. The engine's factory creates one object, and
// two of its interfaces are used: IKSOSite to register this object as watcher, IKSOSiteWindowed
// for the window calls made later.
HRESULT CTKVFilePreviewer::CreateWindowedSite() {
  InterfacePtr<IKSOObjectFactory> factory = EngineFace<IKSOObjectFactory>();
  if (!factory.IsSet()) return E_NOINTERFACE;
  InterfacePtr<IUnknown> object;
  HRESULT hr = factory->CreateInstance(CLSID_KSOSiteWindowed, object.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IKSOSite> site;
  InterfacePtr<IKSOSiteWindowed> windowed;
  if (FAILED(hr = site.QueryFrom(object.Get())) || FAILED(hr = windowed.QueryFrom(object.Get()))) return hr;
  hr = site->AddSiteWatcher(static_cast<IKSOSiteWatcher*>(this));
  if (FAILED(hr)) {
    // site_ is not set yet, so Close would not find this site; it has to be destroyed here.
    windowed->Destroy();
    return hr;
  }
  site_ = std::move(windowed);
  return S_OK;
}

// Creates the player and connects it in a chain in which each step runs only if the one before
// succeeded. When a later step fails, player_ stays set and a second call would return S_OK at
// once, so a failure has to be followed by DestroyPlayer, as Init does through Close.
HRESULT CTKVFilePreviewer::CreatePlayer() {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::CreatePlayer(), m_pIPlayer=%p", static_cast<void*>(player_.Get()));
  if (player_.IsSet()) return S_OK;
  if (engine_ == nullptr) return PREVIEW_E_NOT_READY;
  editor::WriteLog(kTrace, "CTKVFilePreviewer::CreatePlayer(): creating player");
  HRESULT hr = engine_->CreatePlayer(player_.Receive());
  if (SUCCEEDED(hr)) {
    editor::WriteLog(kTrace, "CTKVFilePreviewer::CreatePlayer(): setting client context");
    hr = player_->SetClientContext(static_cast<AggregatableObject*>(context_.Get()));
  }
  if (SUCCEEDED(hr)) {
    editor::WriteLog(kTrace, "CTKVFilePreviewer::CreatePlayer(): registering advise sink");
    hr = player_->AddAdviseSink(static_cast<IKSOClientAdviseSink*>(this));
  }
  if (SUCCEEDED(hr)) {
    editor::WriteLog(kTrace, "CTKVFilePreviewer::CreatePlayer(): registering error sink");
    InterfacePtr<IKSOErrorSinkControl> errors;
    hr = errors.QueryFrom(player_.Get());
    if (SUCCEEDED(hr)) hr = errors->AddErrorSink(static_cast<IKSOPlayerErrorSink*>(this), 0, 6);
  }
  editor::WriteLog(kTrace, "CTKVFilePreviewer::CreatePlayer(): done, res = 0x%08x", Hex(hr));
  return hr;
}

// Takes the player down in the reverse sense of CreatePlayer: queued operations go first, then
// both sinks, then the reference. The sinks are removed while player_ is still set, since both
// removals go through it. Without a player just the flags are reset, so repeated calls do no harm.
HRESULT CTKVFilePreviewer::DestroyPlayer() {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::DestroyPlayer(), m_pIPlayer=%p", static_cast<void*>(player_.Get()));
  if (player_.IsSet()) {
    // Requests cannot run without the player.
    CancelAllPendingOperations();
    player_->RemoveAdviseSink(static_cast<IKSOClientAdviseSink*>(this));
    InterfacePtr<IKSOErrorSinkControl> errors;
    if (SUCCEEDED(errors.QueryFrom(player_.Get()))) errors->RemoveErrorSink(static_cast<IKSOPlayerErrorSink*>(this));
    player_.Release();
  }
  urlOpen_ = false;
  siteGiven_ = false;
  editor::WriteLog(kTrace, "CTKVFilePreviewer::DestroyPlayer(): done");
  return S_OK;
}

// Takes everything down in order of dependence. The player goes first, because cancelling its
// operations needs the engine's scheduler; the engine goes before the module, because closeEngine_
// points into that module. Each step tests its own pointer, so this also works after a partly
// finished Init and when called twice.
HRESULT CTKVFilePreviewer::Close() {
  DestroyPlayer();
  if (site_.IsSet()) {
    // DetachWindow is called only to match an AttachWindow that succeeded.
    if (windowAttached_) site_->DetachWindow();
    site_->Destroy();
    site_.Release();
  }
  windowAttached_ = false;
  context_.Release();
  if (engine_ != nullptr) {
    // CloseEngine takes back the engine's reference.
    closeEngine_(std::exchange(engine_, nullptr));
  }
  createEngine_ = nullptr;
  closeEngine_ = nullptr;
  if (module_ != nullptr) FreeLibrary(std::exchange(module_, nullptr));
  return S_OK;
}

// Needs the site made by Init. A failed attach leaves windowAttached_ as it was, so Close still
// detaches a window attached earlier.
HRESULT CTKVFilePreviewer::AttachWindow(HWND window) {
  if (!site_.IsSet()) return PREVIEW_E_NOT_READY;
  const HRESULT hr = site_->AttachWindow(window);
  if (SUCCEEDED(hr)) windowAttached_ = true;
  return hr;
}

HRESULT CTKVFilePreviewer::SetCallback(IPreviewCallback* owner) {
  // No reference is taken here, so the owner has to outlive the callbacks or be replaced with
  // null, which ends the forwarding.
  owner_ = owner;
  return S_OK;
}

HRESULT CTKVFilePreviewer::OpenURL(const char* url) {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::OpenURL(pszURL=%s)", Quoted(url).c_str());
  if (!player_.IsSet()) return PREVIEW_E_NOT_READY;
  editor::WriteLog(kTrace, "CTKVFilePreviewer::OpenURL(): calling IKSOPlayer::OpenURL()");
  const HRESULT hr = player_->OpenURL(url);
  // The flag follows the latest attempt: a failed open clears it even if an earlier URL had
  // opened.
  urlOpen_ = SUCCEEDED(hr);
  editor::WriteLog(kTrace, "CTKVFilePreviewer::OpenURL(): done, res = 0x%08x", Hex(hr));
  return hr;
}

// Shared path of Play, Pause and Seek. Success means that the operation was queued, not that the
// player carried it out; that later result goes to the log and not to the caller. The name is used
// for the log lines only.
HRESULT CTKVFilePreviewer::Request(int kind, ULONG milliseconds, const char* name) {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::%s(): scheduling operation", name);
  HRESULT hr = E_OUTOFMEMORY;
  std::unique_ptr<PreviewOperation> operation(new (std::nothrow) PreviewOperation);
  if (operation != nullptr) {
    operation->kind = kind;
    operation->milliseconds = milliseconds;
    // A failed scheduling leaves the operation here, and it goes.
    hr = ScheduleOperation(operation);
  }
  editor::WriteLog(kTrace, "CTKVFilePreviewer::%s(): done, res = 0x%08x", name, Hex(hr));
  return hr;
}

HRESULT CTKVFilePreviewer::Play() {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::Play()");
  return Request(PreviewOperation::kPlay, 0, "Play");
}

HRESULT CTKVFilePreviewer::Pause() {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::Pause()");
  return Request(PreviewOperation::kPause, 0, "Pause");
}

HRESULT CTKVFilePreviewer::Seek(ULONG milliseconds) {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::Seek(nMilliseconds=%d)", static_cast<int>(milliseconds));
  return Request(PreviewOperation::kSeek, milliseconds, "Seek");
}

// Puts the operation at the end of pending_ and asks the scheduler for one callback. Ownership
// follows the result: on success the list holds the operation and the caller's pointer is empty,
// on failure the caller still holds it.
HRESULT CTKVFilePreviewer::ScheduleOperation(std::unique_ptr<PreviewOperation>& operation) {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::ScheduleOperation(pOperation=%p)", static_cast<void*>(operation.get()));
  HRESULT hr = PREVIEW_E_NOT_READY;
  if (engine_ != nullptr) {
    editor::WriteLog(kTrace, "CTKVFilePreviewer::ScheduleOperation(): querying for IKSOScheduler");
    InterfacePtr<IKSOScheduler> scheduler = EngineFace<IKSOScheduler>();
    hr = scheduler.IsSet() ? S_OK : E_NOINTERFACE;
    if (SUCCEEDED(hr)) {
      // The raw pointer is taken first because the move leaves operation empty, while the handle
      // still has to be stored in the queued object.
      PreviewOperation* entered = operation.get();
      try {
        // If the list cannot grow, push_back throws before anything is moved, so the operation
        // stays with the caller.
        pending_.push_back(std::move(operation));
      } catch (const std::bad_alloc&) {
        hr = E_OUTOFMEMORY;
      }
      if (SUCCEEDED(hr)) {
        editor::WriteLog(kTrace, "CTKVFilePreviewer::ScheduleOperation(): calling RelativeEnter()");
        // Func gets no argument, so callbacks and operations are matched by order alone: after
        // Seek and then Play, the first callback runs the seek and the second the play. The handle
        // is kept so that the request can be cancelled.
        entered->handle = scheduler->RelativeEnter(static_cast<IKSOCallback*>(this), 0);
        if (entered->handle == 0) {
          // Never to run: it goes back to the caller, who frees it.
          operation = std::move(pending_.back());
          pending_.pop_back();
          hr = E_FAIL;
        }
      }
    }
  }
  editor::WriteLog(kTrace, "CTKVFilePreviewer::ScheduleOperation(): done (res = 0x%08x)", Hex(hr));
  return hr;
}

// Empties the queue and withdraws the matching scheduler requests. Both have to go together: a
// request left behind would later call Func and run an operation queued after the cancelling.
HRESULT CTKVFilePreviewer::CancelAllPendingOperations() {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::CancelAllPendingOperations(), num pending operations = %d",
                   static_cast<int>(pending_.size()));
  InterfacePtr<IKSOScheduler> scheduler = EngineFace<IKSOScheduler>();
  // The list is moved out before the scheduler is called, so anything that looks at pending_
  // meanwhile finds it empty. The clear() is needed because a moved-from container has no
  // guaranteed content.
  std::deque<std::unique_ptr<PreviewOperation>> cancelled = std::move(pending_);
  pending_.clear();
  for (const auto& operation : cancelled) {
    // Without an engine there is no scheduler to tell, and the operations are just freed with the
    // local list.
    if (scheduler.IsSet()) scheduler->Remove(operation->handle);
  }
  editor::WriteLog(kTrace, "CTKVFilePreviewer::CancelAllPendingOperations(): done");
  return S_OK;
}

// Called by the engine's scheduler, once for each request entered by ScheduleOperation.
HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::Func() {
  editor::WriteLog(kTickTrace, "CTKVFilePreviewer::Func()");
  return PerformNextScheduledOperation();
}

HRESULT CTKVFilePreviewer::PerformNextScheduledOperation() {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::PerformNextScheduledOperation(), num pending operations = %d",
                   static_cast<int>(pending_.size()));
  // A callback that finds the list empty does nothing. The outcome of the operation is not passed
  // on either: the scheduler gets S_OK in both cases.
  if (!pending_.empty()) {
    // It leaves the list before it runs: what it sets off may queue or cancel others.
    const std::unique_ptr<PreviewOperation> operation = std::move(pending_.front());
    pending_.pop_front();
    PerformScheduledOperation(*operation);
  }
  editor::WriteLog(kTrace, "CTKVFilePreviewer::PerformNextScheduledOperation(): done");
  return S_OK;
}

// Carries out one operation on the player. If the player is gone by now, nothing happens and the
// result is PREVIEW_E_NOT_READY, which ends in the log. The milliseconds field matters for a seek
// only; play and pause carry 0.
HRESULT CTKVFilePreviewer::PerformScheduledOperation(const PreviewOperation& operation) {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::PerformScheduledOperation(pOperation=%p)",
                   static_cast<const void*>(&operation));
  HRESULT hr = PREVIEW_E_NOT_READY;
  if (player_.IsSet()) {
    switch (operation.kind) {
      case PreviewOperation::kPlay:
        editor::WriteLog(kTrace, "CTKVFilePreviewer::PerformScheduledOperation(): performing play");
        hr = player_->Begin();
        break;
      case PreviewOperation::kPause:
        editor::WriteLog(kTrace, "CTKVFilePreviewer::PerformScheduledOperation(): performing pause");
        hr = player_->Pause();
        break;
      case PreviewOperation::kSeek:
        editor::WriteLog(kTrace, "CTKVFilePreviewer::PerformScheduledOperation(): performing seek");
        hr = player_->Seek(operation.milliseconds);
        break;
      default:
        editor::WriteLog(kTrace, "CTKVFilePreviewer::PerformScheduledOperation(): unknown operation %d", operation.kind);
        hr = E_INVALIDARG;
        break;
    }
  }
  editor::WriteLog(kTrace, "CTKVFilePreviewer::PerformScheduledOperation(): done, res = 0x%08x", Hex(hr));
  return hr;
}

HRESULT CTKVFilePreviewer::Stop() {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::Stop()");
  // Queued operations go first; otherwise a Play still waiting in the list would start the player
  // again after the stop.
  CancelAllPendingOperations();
  if (!player_.IsSet()) return PREVIEW_E_NOT_READY;
  return player_->Stop();
}

// Stops playback and then closes the file inside the engine. The stop happens even when fileSpec
// is null, and its result does not affect the one returned.
HRESULT CTKVFilePreviewer::CloseFile(const char* fileSpec) {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::CloseFile(fspec=%s)", Quoted(fileSpec).c_str());
  Stop();
  if (fileSpec == nullptr) return E_INVALIDARG;
  return CloseEngineFile(fileSpec);
}

// Reaches the engine's own object for a file and closes it. The factory makes a file-system object
// and a request that carries the path; InitObject delivers the file object to a receiver, and the
// file interface queried from it is closed. The same text serves as URL and as path for fopen, so
// it must not carry a start or end range.
HRESULT CTKVFilePreviewer::CloseEngineFile(const char* fileSpec) {
  InterfacePtr<IKSOObjectFactory> factory = EngineFace<IKSOObjectFactory>();
  if (!factory.IsSet()) return PREVIEW_E_NOT_READY;
  InterfacePtr<IUnknown> object;
  InterfacePtr<IKSOFileSystemObject> fileSystem;
  HRESULT hr = factory->CreateInstance(CLSID_KSOFileSystemObject, object.Receive());
  if (FAILED(hr) || FAILED(hr = fileSystem.QueryFrom(object.Get()))) return hr;
  InterfacePtr<IKSORequest> request;
  // The holder is used again for the request; fileSystem has its own reference from the query, so
  // the first object lives on.
  if (FAILED(hr = factory->CreateInstance(CLSID_KSORequest, object.Receive())) ||
      FAILED(hr = request.QueryFrom(object.Get())) || FAILED(hr = request->SetURL(fileSpec))) {
    return hr;
  }
  auto receiver = InterfacePtr<CObjectReceiver>::Adopt(CObjectReceiver::Create());
  if (!receiver.IsSet()) return E_OUTOFMEMORY;
  fileSystem->SetReceiver(receiver.Get());
  // The result is judged by what the receiver holds afterwards, not by a return value, so the
  // object has to arrive before this call returns.
  fileSystem->InitObject(request.Get());
  // The file-system object holds the receiver until it goes.
  fileSystem->SetReceiver(nullptr);
  if (receiver->Object() == nullptr) return PREVIEW_E_NOT_OPEN;
  InterfacePtr<IKSOFileObject> file;
  InterfacePtr<IKSOFileStat> stat;
  if (FAILED(hr = file.QueryFrom(receiver->Object())) || FAILED(hr = stat.QueryFrom(receiver->Object()))) return hr;
  std::FILE* stream = std::fopen(fileSpec, "r");
  // A path that cannot be opened for reading ends here, before the engine's file object is closed.
  if (stream == nullptr) return PREVIEW_E_FILE;
  hr = file->Close();
  std::fclose(stream);
  return hr;
}

// Gives the player the one site made by Init. The site first takes a property from the request:
// playto becomes channel, and name becomes LayoutGroup only when playto is missing. With playto
// "a" and name "b", channel is set to "a" and "b" is not used.
HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::SitesNeeded(ULONG requestId, IKSOPropertyList* properties) {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::SitesNeeded(uRequestID=%d)", static_cast<int>(requestId));
  if (properties == nullptr) return E_INVALIDARG;
  if (!site_.IsSet()) return PREVIEW_E_NOT_READY;
  InterfacePtr<IKSOPropertyList> siteProperties;
  HRESULT hr = siteProperties.QueryFrom(site_.Get());
  if (FAILED(hr)) return hr;
  InterfacePtr<IKSOBuffer> value;
  if (SUCCEEDED(properties->GetPropertyCString("playto", value.Receive()))) {
    hr = siteProperties->SetPropertyCString("channel", value.Get());
  } else if (SUCCEEDED(properties->GetPropertyCString("name", value.Receive()))) {
    hr = siteProperties->SetPropertyCString("LayoutGroup", value.Get());
  }
  // With neither property present, hr still holds the success of the query above, and the site is
  // added without a change.
  if (FAILED(hr)) return hr;
  InterfacePtr<IKSOSiteManager> manager;
  InterfacePtr<IKSOSite> site;
  if (!player_.IsSet()) return PREVIEW_E_NOT_READY;
  if (FAILED(hr = manager.QueryFrom(player_.Get())) || FAILED(hr = site.QueryFrom(site_.Get()))) return hr;
  hr = manager->AddSite(site.Get());
  if (SUCCEEDED(hr)) {
    siteGiven_ = true;
    siteRequestId_ = requestId;
  }
  return hr;
}

// Takes the site back from the player. There is one site only, so requestId goes to the log and is
// not compared. The site itself lives on until Close and can be given again.
HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::SitesNotNeeded(ULONG requestId) {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::SitesNotNeeded(uRequestID=%d)", static_cast<int>(requestId));
  if (!player_.IsSet() || !site_.IsSet()) return PREVIEW_E_NOT_READY;
  InterfacePtr<IKSOSiteManager> manager;
  InterfacePtr<IKSOSite> site;
  HRESULT hr;
  if (FAILED(hr = manager.QueryFrom(player_.Get())) || FAILED(hr = site.QueryFrom(site_.Get()))) return hr;
  hr = manager->RemoveSite(site.Get());
  // The flag is cleared even when RemoveSite reports a failure.
  siteGiven_ = false;
  return hr;
}

// The layout and attach notifications from here to DetachSite are accepted and logged; no state
// depends on them.
HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::BeginChangeLayout() {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::BeginChangeLayout()");
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::DoneChangeLayout() {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::DoneChangeLayout()");
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::AttachSite(IKSOSite*) {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::AttachSite()");
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::DetachSite() {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::DetachSite()");
  return S_OK;
}

// The position is logged and not passed to the owner. A null position is shown as (0,0).
HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::ChangingPosition(LONG oldX, LONG oldY, const POINT* newPosition) {
  const POINT to = newPosition != nullptr ? *newPosition : POINT{0, 0};
  editor::WriteLog(kTrace, "CTKVFilePreviewer::ChangingPosition(posOld=(%d,%d), posNew=(%d,%d))", static_cast<int>(oldX),
                   static_cast<int>(oldY), static_cast<int>(to.x), static_cast<int>(to.y));
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::ChangingSize(LONG oldWidth, LONG oldHeight, const SIZE* newSize) {
  // The owner gets the address of this local copy, which is not null but is valid only during the
  // call. Changes the owner makes to it do not reach the engine.
  const SIZE to = newSize != nullptr ? *newSize : SIZE{0, 0};
  editor::WriteLog(kTrace, "CTKVFilePreviewer::ChangingSize(sizeOld=(%d,%d), sizeNew=(%d,%d))",
                   static_cast<int>(oldWidth), static_cast<int>(oldHeight), static_cast<int>(to.cx),
                   static_cast<int>(to.cy));
  if (owner_ != nullptr) owner_->ChangingSize(oldWidth, oldHeight, &to);
  return S_OK;
}

// Comes with every tick of playback, hence the separate trace level. As in the other forwarding
// methods here, the owner's result is dropped and the engine gets S_OK.
HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::OnPosLength(ULONG position, ULONG length) {
  editor::WriteLog(kTickTrace, "CTKVFilePreviewer::OnPosLength(ulPosition=%d, ulLength=%d)", static_cast<int>(position),
                   static_cast<int>(length));
  if (owner_ != nullptr) owner_->OnPosLength(position, length);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::OnPresentationOpened() {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::OnPresentationOpened()");
  // The owner may queue new operations from inside this call; CGuiEdPreviewer sends its delayed
  // seek from here.
  if (owner_ != nullptr) owner_->OnPresentationOpened();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::OnPresentationClosed() {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::OnPresentationClosed()");
  if (owner_ != nullptr) owner_->OnPresentationClosed();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::OnStatisticsChanged() {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::OnStatisticsChanged()");
  if (owner_ != nullptr) owner_->OnStatisticsChanged();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::OnPreSeek(ULONG oldTime, ULONG newTime) {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::OnPreSeek(ulOldTime=%d, ulNewTime=%d)", static_cast<int>(oldTime),
                   static_cast<int>(newTime));
  if (owner_ != nullptr) owner_->OnPreSeek(oldTime, newTime);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::OnPostSeek(ULONG oldTime, ULONG newTime) {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::OnPostSeek(ulOldTime=%d, ulNewTime=%d)", static_cast<int>(oldTime),
                   static_cast<int>(newTime));
  if (owner_ != nullptr) owner_->OnPostSeek(oldTime, newTime);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::OnStop() {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::OnStop()");
  // The owner may call back into this object before it returns: CGuiEdPreviewer closes its file
  // here, which leads to Stop and CloseFile.
  if (owner_ != nullptr) owner_->OnStop();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::OnPause(ULONG time) {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::OnPause(ulTime=%d)", static_cast<int>(time));
  if (owner_ != nullptr) owner_->OnPause(time);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::OnBegin(ULONG time) {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::OnBegin(ulTime=%d)", static_cast<int>(time));
  if (owner_ != nullptr) owner_->OnBegin(time);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::OnBuffering(ULONG flags, UINT16 percentComplete) {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::OnBuffering(ulFlags=%d, unPercentComplete=%d)", static_cast<int>(flags),
                   static_cast<int>(percentComplete));
  if (owner_ != nullptr) owner_->OnBuffering(flags, percentComplete);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::OnContacting(const char* hostName) {
  editor::WriteLog(kTrace, "CTKVFilePreviewer::OnContacting(pHostName=%s)", Quoted(hostName).c_str());
  if (owner_ != nullptr) owner_->OnContacting(hostName);
  return S_OK;
}

// Both codes are logged as decimal and as hexadecimal. The two texts may be null: the log then
// shows <NULL>, while the owner receives the pointers unchanged.
HRESULT STDMETHODCALLTYPE CTKVFilePreviewer::ErrorOccurred(UINT8 severity, ULONG code, ULONG userCode,
                                                           const char* userText, const char* moreInfoUrl) {
  editor::WriteLog(kTrace,
                   "CTKVFilePreviewer::ErrorOccurred(unSeverity=%d, ulKSOCode=%d (0x%08x), ulUserCode=%d (0x%08x), "
                   "pUserString=%s, pMoreInfoURL=%s)",
                   severity & 0xFF, static_cast<int>(code), static_cast<unsigned>(code), static_cast<int>(userCode),
                   static_cast<unsigned>(userCode), Quoted(userText).c_str(), Quoted(moreInfoUrl).c_str());
  if (owner_ != nullptr) owner_->ErrorOccurred(severity, code, userCode, userText, moreInfoUrl);
  return S_OK;
}
