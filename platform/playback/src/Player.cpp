/*
 * Plays a presentation as a clock running over its length. Advance works the position out from the
 * system time passed since lastTick_, so the scheduled tick only refreshes the picture, tells the
 * sinks and notices the end. OpenURL leaves the player paused, and a scheduled step later asks for
 * a site and announces the opening. Each of the two steps has a handle that is zero when nothing
 * is pending. Sinks may call back into the player, so they are told over a copy of their list.
 */
#include "Player.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "ClientEngine.h"
#include "media/EditorByteBuffer.h"
#include "media/PropertyListObject.h"

namespace playback {

namespace {

constexpr UINT8 kSeverityError = 1;

}  // namespace

HRESULT STDMETHODCALLTYPE Player::Step::Func() {
  (player_->*action_)();
  return S_OK;
}

// The caller gets the one reference. The engine's list holds none, which is why the destructor has
// to take the player out of it.
Player* Player::Create(ClientEngine* engine) {
  Player* player = CreateOwnedObject<Player>();
  if (player == nullptr) return nullptr;
  player->engine_ = engine;
  engine->AddPlayer(player);
  return player;
}

Player::~Player() {
  if (engine_ != nullptr) engine_->ForgetPlayer(this);
}

void STDMETHODCALLTYPE Player::Shutdown() {
  // Comes before the lists are emptied, since the sites still have to be told to clear their
  // picture.
  ClosePresentation(false);
  context_.Release();
  adviseSinks_.clear();
  errorSinks_.clear();
  sites_.clear();
}

void Player::EngineClosed() {
  // Steps are removed while the scheduler is still there.
  ClosePresentation(false);
  // Cleared only now, because Unschedule skips the removal without an engine. The second
  // ClosePresentation, inside Shutdown, finds nothing left to close.
  engine_ = nullptr;
  Shutdown();
}

// The copy holds a reference to each sink, so one may remove itself while being told. A sink
// removed during the round still hears this notice, and one added during it does not.
template <class Call>
void Player::Notify(Call call) {
  const std::vector<InterfacePtr<IKSOClientAdviseSink>> sinks = adviseSinks_;
  for (const auto& sink : sinks) call(sink.Get());
}

HRESULT STDMETHODCALLTYPE Player::GetClientEngine(IKSOClientEngine** engine) {
  if (engine == nullptr) return E_POINTER;
  *engine = nullptr;
  if (engine_ == nullptr) return playback::KSO_E_NOT_INITIALIZED;
  return engine_->QueryInterface(IID_IKSOClientEngine, reinterpret_cast<void**>(engine));
}

HRESULT STDMETHODCALLTYPE Player::SetClientContext(IUnknown* context) {
  context_ = InterfacePtr<IUnknown>(context);
  // Lets the new context be asked for a site at the next opening.
  siteRequested_ = false;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE Player::AddAdviseSink(IKSOClientAdviseSink* sink) {
  if (sink == nullptr) return E_INVALIDARG;
  adviseSinks_.emplace_back(sink);
  return S_OK;
}

// Takes out the first matching entry only, so a sink added twice must be removed twice.
HRESULT STDMETHODCALLTYPE Player::RemoveAdviseSink(IKSOClientAdviseSink* sink) {
  const auto found = std::find_if(adviseSinks_.begin(), adviseSinks_.end(),
                                  [sink](const InterfacePtr<IKSOClientAdviseSink>& held) { return held.Get() == sink; });
  if (found == adviseSinks_.end()) return E_INVALIDARG;
  // Moved out first, so that the reference is let go when the method ends and the list is whole
  // again.
  InterfacePtr<IKSOClientAdviseSink> removed = std::move(*found);
  adviseSinks_.erase(found);
  return S_OK;
}

// Both ends of the severity range belong to it, so equal values select a single severity.
HRESULT STDMETHODCALLTYPE Player::AddErrorSink(IKSOPlayerErrorSink* sink, UINT8 lowSeverity, UINT8 highSeverity) {
  if (sink == nullptr || lowSeverity > highSeverity) return E_INVALIDARG;
  errorSinks_.push_back(ErrorSinkEntry{InterfacePtr<IKSOPlayerErrorSink>(sink), lowSeverity, highSeverity});
  return S_OK;
}

HRESULT STDMETHODCALLTYPE Player::RemoveErrorSink(IKSOPlayerErrorSink* sink) {
  const auto found = std::find_if(errorSinks_.begin(), errorSinks_.end(),
                                  [sink](const ErrorSinkEntry& entry) { return entry.sink.Get() == sink; });
  if (found == errorSinks_.end()) return E_INVALIDARG;
  ErrorSinkEntry removed = std::move(*found);
  errorSinks_.erase(found);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE Player::AddSite(IKSOSite* site) {
  if (site == nullptr) return E_INVALIDARG;
  for (const SiteEntry& held : sites_) {
    // Adding a site again succeeds without a second entry, so it is not drawn twice.
    if (held.site.Get() == site) return S_OK;
  }
  SiteEntry entry{InterfacePtr<IKSOSite>(site), {}};
  // A site without the frame face is refused before it enters the list; the drawing loops rely on
  // every entry having a target.
  const HRESULT hr = entry.target.QueryFrom(site);
  if (FAILED(hr)) return hr;
  sites_.push_back(std::move(entry));
  // A site added late gets its picture at once instead of waiting for the next tick.
  if (presentation_) ShowFrame();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE Player::RemoveSite(IKSOSite* site) {
  const auto found =
      std::find_if(sites_.begin(), sites_.end(), [site](const SiteEntry& entry) { return entry.site.Get() == site; });
  if (found == sites_.end()) return E_INVALIDARG;
  SiteEntry removed = std::move(*found);
  sites_.erase(found);
  removed.target->ClearFrame();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE Player::OpenURL(const char* url) {
  // The old presentation goes before the new address is tried, so a failed open leaves nothing
  // open.
  ClosePresentation(true);
  Presentation opened;
  const HRESULT hr = OpenPresentation(url, opened);
  if (FAILED(hr)) {
    const std::string text = std::string("Cannot open ") + (url != nullptr ? url : "<NULL>");
    ReportError(kSeverityError, hr, text.c_str());
    return hr;
  }
  presentation_ = std::move(opened);
  state_ = PlayState::kPaused;
  position_ = 0;
  // Told later, from the scheduler: the client learns of the open only
  // after it has finished asking for it.
  Schedule(openedStep_, openedHandle_, 0);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE Player::Begin() {
  if (!presentation_) return playback::KSO_E_NOT_OPEN;
  if (state_ == PlayState::kPlaying) return S_OK;
  // After playing to the end the position equals the length, so Begin starts over from zero.
  if (position_ >= presentation_->Length()) position_ = 0;
  state_ = PlayState::kPlaying;
  lastTick_ = GetTickCount64();
  Schedule(tickStep_, tickHandle_, kTickMilliseconds);
  ShowFrame();
  // Copied, so that every sink hears the same position even if one of them seeks.
  const ULONG position = position_;
  Notify([position](IKSOClientAdviseSink* sink) { sink->OnBegin(position); });
  return S_OK;
}

HRESULT STDMETHODCALLTYPE Player::Pause() {
  if (!presentation_) return playback::KSO_E_NOT_OPEN;
  // Must come before the state changes: Advance counts time only while playing, and the time since
  // the last tick would be lost.
  Advance();
  Unschedule(tickHandle_);
  state_ = PlayState::kPaused;
  ShowFrame();
  const ULONG position = position_;
  Notify([position](IKSOClientAdviseSink* sink) { sink->OnPause(position); });
  return S_OK;
}

// The target is capped at the length: with a length of 10000, seeking to 15000 goes to 10000. The
// state stays as it is, so when playing, the next tick then ends playback.
HRESULT STDMETHODCALLTYPE Player::Seek(ULONG milliseconds) {
  if (!presentation_) return playback::KSO_E_NOT_OPEN;
  Advance();
  const ULONG length = presentation_->Length();
  const ULONG from = position_;
  const ULONG to = std::min(milliseconds, length);
  Notify([from, to](IKSOClientAdviseSink* sink) { sink->OnPreSeek(from, to); });
  position_ = to;
  // Restarts the clock, so that time spent in the OnPreSeek handlers is not added to the new
  // position.
  lastTick_ = GetTickCount64();
  ShowFrame();
  Notify([from, to](IKSOClientAdviseSink* sink) { sink->OnPostSeek(from, to); });
  Notify([to, length](IKSOClientAdviseSink* sink) { sink->OnPosLength(to, length); });
  return S_OK;
}

HRESULT STDMETHODCALLTYPE Player::Stop() {
  // Stopping with nothing open succeeds, unlike Begin, Pause and Seek.
  Unschedule(tickHandle_);
  if (!presentation_) return S_OK;
  const bool wasPlaying = state_ == PlayState::kPlaying;
  state_ = PlayState::kStopped;
  position_ = 0;
  ShowFrame();
  // Only a stop that ends playback is told: a client's stop handler that
  // stops again hears nothing more.
  if (wasPlaying) Notify([](IKSOClientAdviseSink* sink) { sink->OnStop(); });
  return S_OK;
}

// Paused, stopped and nothing open all count as done; only playing answers S_FALSE.
HRESULT STDMETHODCALLTYPE Player::IsDone() { return state_ == PlayState::kPlaying ? S_FALSE : S_OK; }

ULONG STDMETHODCALLTYPE Player::GetCurrentPlayTime() {
  // Brings the position up to this moment, so the answer is not as old as the last tick.
  Advance();
  return position_;
}

void Player::Opened() {
  // The step has run, so the handle no longer names a pending entry.
  openedHandle_ = 0;
  if (!presentation_) return;
  // Comes before the sizes are set, so that a site the client adds in answer gets its size too.
  if (!siteRequested_) RequestSite();
  if (presentation_->hasVideo) {
    const std::vector<SiteEntry> sites = sites_;
    for (const SiteEntry& entry : sites) entry.site->SetSize(presentation_->videoSize);
  }
  if (!presentation_) return;
  ShowFrame();
  const ULONG position = position_;
  const ULONG length = presentation_->Length();
  Notify([](IKSOClientAdviseSink* sink) { sink->OnPresentationOpened(); });
  Notify([position, length](IKSOClientAdviseSink* sink) { sink->OnPosLength(position, length); });
}

void Player::Tick() {
  tickHandle_ = 0;
  if (!presentation_ || state_ != PlayState::kPlaying) return;
  Advance();
  const ULONG length = presentation_->Length();
  if (position_ >= length) {
    position_ = length;
    // Set before the sinks are told and with no tick entered, so a sink that calls Begin from
    // OnStop starts again from zero.
    state_ = PlayState::kStopped;
    ShowFrame();
    Notify([length](IKSOClientAdviseSink* sink) { sink->OnPosLength(length, length); });
    Notify([](IKSOClientAdviseSink* sink) { sink->OnStop(); });
    return;
  }
  // The next tick is entered first, so that a sink that pauses or stops
  // removes it.
  Schedule(tickStep_, tickHandle_, kTickMilliseconds);
  ShowFrame();
  const ULONG position = position_;
  Notify([position, length](IKSOClientAdviseSink* sink) { sink->OnPosLength(position, length); });
}

// With position 1000 and 40 ms since lastTick_, the position becomes 1040. Late ticks therefore
// lose no time. The sum is made in 64 bits and capped at the length before it is narrowed.
void Player::Advance() {
  if (state_ != PlayState::kPlaying || !presentation_) return;
  const ULONGLONG now = GetTickCount64();
  const ULONGLONG advanced = position_ + (now - lastTick_);
  position_ = static_cast<ULONG>(std::min<ULONGLONG>(advanced, presentation_->Length()));
  lastTick_ = now;
}

// Replaces an entry still pending under this handle, so each step is waiting at most once. Without
// an engine the handle stays zero.
void Player::Schedule(Step& step, KSOCallbackHandle& handle, ULONG milliseconds) {
  Unschedule(handle);
  if (engine_ != nullptr) handle = engine_->GetScheduler().RelativeEnter(&step, milliseconds);
}

void Player::Unschedule(KSOCallbackHandle& handle) {
  if (handle != 0 && engine_ != nullptr) engine_->GetScheduler().Remove(handle);
  handle = 0;
}

// Asks the client's context for a site named "video". A context that is missing or supplies no
// sites is no error; the player then goes on with the sites it has.
void Player::RequestSite() {
  InterfacePtr<IKSOSiteSupplier> supplier;
  if (!context_.IsSet() || FAILED(supplier.QueryFrom(context_.Get()))) return;
  InterfacePtr<IKSOPropertyList> request;
  InterfacePtr<IKSOBuffer> name;
  // sizeof counts the closing zero, so the buffer holds 6 bytes.
  static const char kName[] = "video";
  if (FAILED(editor::CreatePropertyList(request.Receive())) ||
      FAILED(editor::ByteBuffer::CreateCopy(reinterpret_cast<const BYTE*>(kName), sizeof kName, name.Receive())) ||
      FAILED(request->SetPropertyCString("name", name.Get()))) {
    return;
  }
  // Remembered only when the supplier accepts, so a refusal is followed by another request, under
  // a new number, at the next opening.
  siteRequested_ = SUCCEEDED(supplier->SitesNeeded(++requestId_, request.Get()));
}

void Player::ShowFrame() {
  if (!presentation_) return;
  FrameState frame;
  frame.state = state_;
  frame.position = position_;
  frame.length = presentation_->Length();
  frame.name = presentation_->name;
  for (const SiteEntry& entry : sites_) entry.target->ShowFrame(frame);
}

void Player::ClosePresentation(bool notify) {
  Unschedule(openedHandle_);
  Unschedule(tickHandle_);
  if (!presentation_) return;
  // Dropped before anyone is told, so that a sink calling back finds nothing open. The callers
  // that are shutting down ask for no notice.
  presentation_.reset();
  state_ = PlayState::kNone;
  position_ = 0;
  for (const SiteEntry& entry : sites_) entry.target->ClearFrame();
  if (notify) Notify([](IKSOClientAdviseSink* sink) { sink->OnPresentationClosed(); });
}

// Severity 1 reaches a sink registered for 0 to 3 but not one for 2 to 5. The text belongs to the
// caller, and OpenURL passes a local string, so a sink must copy what it wants to keep.
void Player::ReportError(UINT8 severity, HRESULT code, const char* text) {
  const std::vector<ErrorSinkEntry> sinks = errorSinks_;
  for (const ErrorSinkEntry& entry : sinks) {
    if (severity >= entry.low && severity <= entry.high) {
      entry.sink->ErrorOccurred(severity, static_cast<ULONG>(code), 0, text, nullptr);
    }
  }
}

}  // namespace playback
