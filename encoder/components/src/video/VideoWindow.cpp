#include "eqcomponents/VideoWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/attributes/ColorParsing.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "core/containers/ChildContainer.h"
#include "core/windows/HostWindow.h"
#include "interfaces/Buffer.h"
#include "interfaces/ChildCollectionFace.h"
#include "interfaces/DrawingSurface.h"
#include "interfaces/Events.h"
#include "interfaces/HostServices.h"
#include "interfaces/HostWindowService.h"
#include "kestrin/Border3D.h"

namespace {

constexpr HRESULT kNoHostWindow = 0x80040009;
constexpr UINT kMoveOnly = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
constexpr UINT kMoveAndSize = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

bool operator!=(SIZE a, SIZE b) { return a.cx != b.cx || a.cy != b.cy; }
bool operator!=(POINT a, POINT b) { return a.x != b.x || a.y != b.y; }

// The listener registered with the host's video-window service: its events
// mean nothing to the window.
class ServiceListener final : public AggregatableObject {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    return Answer(IsEqualIID(iid, IID_IUnknown) ? static_cast<AggregatableObject*>(this) : nullptr, out);
  }
};

InterfacePtr<IEventSource> VideoWindowServiceEvents(IUnknown* site) {
  InterfacePtr<IEventSource> events;
  CreateSiteObject(site, CLSID_VideoWindowService, events.Receive());
  return events;
}

}  // namespace

SIZE VideoWindow::FitVideo(SIZE target, SIZE available) {
  if (target.cx == 0 || target.cy == 0) return available;
  if (target.cx <= available.cx && target.cy <= available.cy) return target;
  const double targetShape = static_cast<double>(target.cx) / target.cy;
  const double areaShape = available.cy > 0 ? static_cast<double>(available.cx) / available.cy : HUGE_VAL;
  if (targetShape >= areaShape) {
    const long height = static_cast<long>(available.cx / targetShape + 0.5);
    return {available.cx, std::min(height, available.cy)};
  }
  const long width = static_cast<long>(available.cy * targetShape + 0.5);
  return {std::min(width, available.cx), available.cy};
}

HRESULT VideoWindow::FinalConstruct() {
  return ChildContainer::Create(children_.Receive());
}

HRESULT VideoWindow::InnerQueryInterface(REFIID iid, void** out) {
  if (out && (IsEqualIID(iid, IID_IChildCollectionFace) || IsEqualIID(iid, IID_IComponentContainer))) {
    return children_.IsSet() ? children_->QueryInterface(IID_IComponentContainer, out) : E_NOINTERFACE;
  }
  return AddFaces::InnerQueryInterface(iid, out);
}

HRESULT VideoWindow::SetSite(IUnknown* context) {
  const HRESULT hr = VisualComponent::SetSite(context);
  if (FAILED(hr)) return hr;
  drawing_.Release();
  GetDrawingService(drawing_.Receive());
  if (!serviceListener_.IsSet()) {
    serviceListener_ =
        InterfacePtr<IUnknown>::Adopt(static_cast<AggregatableObject*>(CreateOwnedObject<ServiceListener>()));
    if (auto events = VideoWindowServiceEvents(site()); events.IsSet() && serviceListener_.IsSet()) {
      events->AddListener(serviceListener_.Get());
    }
  }
  return hr;
}

// --- Configuration and the player ---

HRESULT VideoWindow::Configure(IKSOXmlElement* element) {
  ReadPlayer(element);
  HRESULT hr = VisualComponent::Configure(element);
  if (!site_.IsSet() && SUCCEEDED(TakeOverHeldSite())) hr = S_OK;
  if (SUCCEEDED(hr)) {
    AttributeReader reader = GetAttributeReader(element);
    // A colour that does not parse is passed over without a word.
    ShortString colourText;
    COLORREF colour = 0;
    if (reader.ReadString("bgcolor", &colourText, false) == 1 && SUCCEEDED(ParseColor(colourText.c_str(), &colour))) {
      bgColor_ = colour;
      bgColorOn_ = true;
    }
    ShortString image;
    if (reader.ReadString("background", &image, false) == 1) background_ = image.c_str();
    hr = site() ? childLayout_.Attach(Identity()) : E_FAIL;
    CreateChildren(element, 0);
    reader.ReadInt("borderSize", &borderSize_, false);
  }
  if (!siteAttached_ && SUCCEEDED(AttachSite())) siteAttached_ = true;
  return hr;
}

void VideoWindow::ReadPlayer(IKSOXmlElement* element) {
  AttributeReader reader = GetAttributeReader(element);
  ShortString name;
  if (reader.ReadString("playerName", &name, false) != 1) {
    ReportError("player name not specified", "");
    return;
  }
  ShortString type;
  if (reader.ReadString("playerType", &type, false) != 1) {
    ReportError("player type not specified", "");
    return;
  }
  if (std::strcmp(type.c_str(), "cropEditingPlayer") == 0) {
    BindPlayer(kCropEditingPlayer, name.c_str(), element);
  } else if (std::strcmp(type.c_str(), "videoPreviewPlayer") == 0) {
    BindPlayer(kVideoPreviewPlayer, name.c_str(), element);
  } else {
    ReportError((std::string("unknown player type - ") + type.c_str()).c_str(), "");
  }
}

void VideoWindow::BindPlayer(REFGUID kind, const char* name, IKSOXmlElement* element) {
  if (!site()) return;
  InterfacePtr<IPlayerRegistry> registry;
  if (FAILED(CreateSiteObject(site(), CLSID_PlayerRegistry, registry.Receive())) || !registry.IsSet()) return;
  InterfacePtr<IUnknown> player;
  if (FAILED(registry->Find(name, player.Receive())) || !player.IsSet()) return;
  registry->ConfigurePlayer(player.Get(), element);
  if (auto setup = FaceOf<IPlayerSetup>(player.Get()); setup.IsSet()) setup->Setup(kind, site());
  player_ = FaceOf<IPlayerView>(player.Get());
  if (!player_.IsSet()) return;
  player_->AddSink(IID_ISiteReadyNotifications, static_cast<ISiteReadyNotifications*>(this));
  player_->AddSink(IID_IFrameNotifications, static_cast<IFrameNotifications*>(this));
  player_->AddSink(IID_IPlayerNotifications, static_cast<IPlayerNotifications*>(this));
  player_->SetOwner(Identity());
  playerHandler_ = FaceOf<IContextMenuHandler>(player.Get());
}

void VideoWindow::WithdrawFromPlayer() {
  if (player_.IsSet()) {
    player_->RemoveSink(IID_ISiteReadyNotifications, static_cast<ISiteReadyNotifications*>(this));
    player_->RemoveSink(IID_IFrameNotifications, static_cast<IFrameNotifications*>(this));
    player_->RemoveSink(IID_IPlayerNotifications, static_cast<IPlayerNotifications*>(this));
  }
  playerHandler_.Release();
  player_.Release();
}

// --- The site ---

template <class Face>
InterfacePtr<Face> VideoWindow::SiteFace() const {
  return FaceOf<Face>(site_.Get());
}

bool VideoWindow::IsOwnSite(IUnknown* site) const {
  if (!site || !site_.IsSet()) return false;
  auto a = FaceOf<IUnknown>(site);
  auto b = FaceOf<IUnknown>(site_.Get());
  return a.Get() == b.Get();
}

HRESULT VideoWindow::AttachSite() {
  HostWindowRecord info{};
  InterfacePtr<IHostWindowService> windows;
  if (FAILED(CreateSiteObject(site(), IID_IHostServices, windows.Receive())) || !windows.IsSet()) {
    return kNoHostWindow;
  }
  windows->GetHostWindowInfo(Identity(), &info);
  hostWindow_ = info.window;
  if (!player_.IsSet() || site_.IsSet()) {
    if (site_.IsSet()) SetPlayingMode(0);
    return S_OK;
  }
  HRESULT hr = E_FAIL;
  InterfacePtr<ISiteWindow> siteWindow;
  InterfacePtr<IKSOObjectFactory> engine;
  if (auto object = FaceOf<IPlayerEngine>(player_.Get()); object.IsSet()) engine = FaceOf<IKSOObjectFactory>(object.Get());
  InterfacePtr<IUnknown> made;
  if (engine.IsSet() && SUCCEEDED(engine->CreateInstance(CLSID_SiteWindow, made.Receive()))) {
    siteWindow = FaceOf<ISiteWindow>(made.Get());
  }
  if (siteWindow.IsSet()) {
    siteWindow->CreateSiteWindow(WS_CHILD, hostWindow_);
    site_ = FaceOf<IDisplaySite>(siteWindow.Get());
    sitePlaced_ = false;
    PlaceSiteWindow(true, true);
    if (!name_.empty()) SetName(name_.c_str());
    if (site_.IsSet() && !channel_.empty()) SetSiteProperty("channel", channel_.c_str());
    if (auto sites = FaceOf<ISiteList>(player_.Get()); sites.IsSet()) sites->AddSite(site_.Get());
    if (auto watcher = FaceOf<ISiteEvents>(player_.Get()); watcher.IsSet()) {
      siteWatcher_ = InterfacePtr<IUnknown>(watcher.Get());
      if (site_.IsSet()) site_->SetWatcher(watcher.Get());
    }
    hr = S_OK;
    if (site_.IsSet()) {
      if (!channel_.empty()) SetSiteProperty("channel", channel_.c_str());
      listener_ = VideoSiteListener::Create(this, site_.Get());
    }
  }
  if (site_.IsSet() && SUCCEEDED(hr)) {
    SetPlayingMode(0);
  } else {
    site_.Release();
  }
  return hr;
}

HRESULT VideoWindow::DetachSite() {
  if (site_.IsSet()) site_->DropUser();
  if (auto sites = FaceOf<ISiteList>(player_.Get()); sites.IsSet() && site_.IsSet()) sites->RemoveSite(site_.Get());
  ReleaseListener();
  HRESULT hr = S_OK;
  if (siteAttached_) {
    auto window = SiteFace<ISiteWindow>();
    hr = window.IsSet() ? window->CloseSiteWindow() : E_FAIL;
    if (SUCCEEDED(hr)) siteAttached_ = false;
  }
  site_.Release();
  return hr;
}

void VideoWindow::ReleaseListener() {
  if (!listener_.IsSet()) return;
  listener_->Close();
  listener_.Release();
}

HRESULT VideoWindow::TakeOverHeldSite() {
  if (auto element = this->element(); element) {
    GetAttributeReader(element).ReadBool("embedded", &embedded_, false);
  }
  InterfacePtr<IVideoSiteTakeOver> service;
  if (FAILED(CreateSiteObject(site(), CLSID_VideoWindowService, service.Receive())) || !service.IsSet()) return E_FAIL;
  // The host holds sites by native window: a component outside any window
  // has none to take over.
  InterfacePtr<IUnknown> host;
  if (FAILED(FindHostWindow(Identity(), host.Receive())) || !NativeWindowOf(host.Get())) return E_FAIL;
  SIZE video{};
  double zoom = 1.0;
  long flag = 0;
  InterfacePtr<IUnknown> held;
  if (FAILED(service->TakeOver(Identity(), &video, &zoom, &flag, held.Receive())) || !held.IsSet()) return E_FAIL;
  site_ = FaceOf<IDisplaySite>(held.Get());
  if (!site_.IsSet()) return E_FAIL;
  siteUserAttached_ = (flag & 1) != 0;
  SIZE siteSize{};
  site_->GetSize(&siteSize);
  StoreSize(siteSize);
  displaySize_ = siteSize;
  videoSize_ = video;
  aspect_ = siteSize.cy != 0 ? static_cast<double>(siteSize.cx) / siteSize.cy : 0.0;
  sizeKnown_ = true;
  zoom_ = zoom;
  if (!embedded_) RequestLayoutSize(displaySize_);
  siteAttached_ = true;
  site_->TakeUser(static_cast<ISiteUser*>(this));
  return S_OK;
}

HRESULT VideoWindow::HandBack(HWND* window, SIZE* videoSize, double* zoom, long* flag, IUnknown** site) {
  HRESULT hr = S_OK;
  if (!site_.IsSet()) {
    if (window) *window = nullptr;
    if (site) *site = nullptr;
    hr = E_FAIL;
  } else {
    if (window) *window = hostWindow_ ? hostWindow_ : NativeWindowOf(Identity());
    if (videoSize) *videoSize = videoSize_;
    if (zoom) *zoom = zoom_;
    if (flag) *flag = siteUserAttached_ ? 1 : 0;
    site_->DropUser();
    if (site) {
      *site = site_.Get();
      (*site)->AddRef();
    }
    site_.Release();
  }
  ReleaseListener();
  WithdrawFromPlayer();
  if (auto events = VideoWindowServiceEvents(this->site()); events.IsSet() && serviceListener_.IsSet()) {
    events->RemoveListener(serviceListener_.Get());
  }
  return hr;
}

HRESULT VideoWindow::ReleaseResources() {
  WithdrawFromPlayer();
  DetachSite();
  siteWatcher_.Release();
  if (auto events = VideoWindowServiceEvents(site()); events.IsSet() && serviceListener_.IsSet()) {
    events->RemoveListener(serviceListener_.Get());
  }
  serviceListener_.Release();
  drawing_.Release();
  return VisualComponent::ReleaseResources();
}

HRESULT VideoWindow::SetSiteProperty(const char* name, const char* text) {
  if (!site_.IsSet() || !name || !text) return E_FAIL;
  InterfacePtr<IKSOPropertyList> properties;
  HRESULT hr = properties.QueryFrom(site_.Get());
  if (FAILED(hr)) return hr;
  InterfacePtr<IKSOBuffer> buffer;
  hr = CreateSiteObject(site(), IID_IKSOBuffer, buffer.Receive());
  if (FAILED(hr)) return hr;
  hr = buffer->Set(reinterpret_cast<const BYTE*>(text), static_cast<ULONG>(std::strlen(text) + 1));
  return SUCCEEDED(hr) ? properties->SetPropertyCString(name, buffer.Get()) : hr;
}

void VideoWindow::SwitchSiteSetting(long on) {
  if (auto setting = SiteFace<ISiteSetting>(); setting.IsSet()) setting->Switch(on);
}

// --- Layout ---

void VideoWindow::RunLayout() {
  if (!site_.IsSet()) return;
  SIZE own{};
  VisualComponent::GetSize(&own);
  const SIZE available{std::max(0L, own.cx - 2 * borderSize_), std::max(0L, own.cy - 2 * borderSize_)};
  const SIZE video = FitVideo(targetSize_, available);
  const POINT position{borderSize_ + (available.cx - video.cx) / 2, borderSize_ + (available.cy - video.cy) / 2};
  const bool sizeChanged = video != siteSize_;
  displaySize_ = video;
  POINT hostPosition = position;
  POINT origin{};
  if (hostWindow_ && SUCCEEDED(GetComponentScreenOrigin(Identity(), &origin)) && ScreenToClient(hostWindow_, &origin)) {
    hostPosition = {origin.x + position.x, origin.y + position.y};
  }
  // The site window lies in the host window: a component that moves in it
  // moves the video even where its place inside the component stays.
  const bool posChanged = position != videoPos_ || hostPosition != hostPos_;
  videoPos_ = position;
  if (sizeChanged || posChanged) SwitchSiteSetting(0);
  hostPos_ = hostPosition;
  // A new site's window is placed and sized by the first layout, whatever
  // changed: it was made before there was a rectangle to give it.
  PlaceSiteWindow(posChanged || !sitePlaced_, sizeChanged || !sitePlaced_);
  if (!shown_) sitePlaced_ = true;
  if (listener_.IsSet()) listener_->Target()->SetSize(video.cx, video.cy);
  if (sizeChanged) {
    siteSize_ = video;
    site_->SetSize(video.cx, video.cy);
    if (player_.IsSet()) player_->SetDisplaySize(video.cx, video.cy);
    if (video.cx != 0 && video.cy != 0 && videoSize_.cx != 0 && videoSize_.cy != 0) {
      zoom_ = std::max(static_cast<double>(video.cx) / videoSize_.cx, static_cast<double>(video.cy) / videoSize_.cy);
    }
  }
  if (sizeChanged || posChanged) SwitchSiteSetting(1);
  Invalidate(0);
}

void VideoWindow::PlaceSiteWindow(bool moved, bool resized) {
  if (!site_.IsSet() || !moved || shown_) return;
  HWND window = nullptr;
  if (FAILED(site_->GetWindowHandle(&window)) || !window) return;
  // The computed video rectangle: the target alone would leave a window of
  // no size before the actor sets one, or one larger than the area.
  if (resized) {
    SetWindowPos(window, nullptr, hostPos_.x, hostPos_.y, displaySize_.cx, displaySize_.cy, kMoveAndSize);
  } else {
    SetWindowPos(window, nullptr, hostPos_.x, hostPos_.y, 0, 0, kMoveOnly);
  }
}

void VideoWindow::RequestLayoutSize(SIZE size) {
  InterfacePtr<IComponentContainer> parent;
  if (FAILED(GetParent(parent.Receive())) || !parent.IsSet()) return;
  if (auto layout = FaceOf<ILayout>(parent.Get()); layout.IsSet()) layout->RequestChildSize(Identity(), size);
}

void VideoWindow::RecordVideoSize(SIZE size, bool applyZoom) {
  if (size.cx != 0 && size.cy != 0 && !sizeKnown_) {
    sizeKnown_ = true;
    aspect_ = static_cast<double>(size.cx) / size.cy;
    videoSize_ = size;
    if (applyZoom) {
      displaySize_ = {static_cast<long>(videoSize_.cx * zoom_), static_cast<long>(videoSize_.cy * zoom_)};
      if (!embedded_) RequestLayoutSize(displaySize_);
    }
  } else if (sizeKnown_ && applyZoom) {
    displaySize_ = {static_cast<long>(size.cx * zoom_), static_cast<long>(size.cy * zoom_)};
  }
}

HRESULT VideoWindow::SetZoom(double zoom) {
  if (zoom == zoom_) return S_OK;
  requestedZoom_ = zoom_ = zoom;
  if (siteUserAttached_ && sizeKnown_) {
    if (!embedded_) displaySize_ = {static_cast<long>(videoSize_.cx * zoom), static_cast<long>(videoSize_.cy * zoom)};
    RunLayout();
    if (!embedded_) RequestLayoutSize(displaySize_);
  }
  return S_OK;
}

HRESULT VideoWindow::ZoomByName(const char* name) {
  if (name && std::strcmp(name, "NormalSize") == 0) SetZoom(1.0);
  if (name && std::strcmp(name, "DoubleSize") == 0) SetZoom(2.0);
  return S_OK;
}

// --- Geometry of the component ---

HRESULT VideoWindow::SetPosition(POINT position) {
  const HRESULT hr = VisualComponent::SetPosition(position);
  if (SUCCEEDED(hr)) RunLayout();
  return hr;
}

HRESULT VideoWindow::SetSize(SIZE size) {
  const HRESULT hr = VisualComponent::SetSize(size);
  if (SUCCEEDED(hr)) RunLayout();
  return hr;
}

HRESULT VideoWindow::SetBounds(POINT position, SIZE size) {
  const HRESULT hr = VisualComponent::SetBounds(position, size);
  if (SUCCEEDED(hr)) RunLayout();
  return hr;
}

void VideoWindow::OnSized() {
  VisualComponent::GetSize(&displaySize_);
  RunLayout();
}

void VideoWindow::OnMoved() { RunLayout(); }

HRESULT VideoWindow::GetPreferredSize(SIZE* size) {
  if (!size) return E_POINTER;
  *size = sizeKnown_ ? videoSize_ : SIZE{320, 240};
  return S_OK;
}

HRESULT VideoWindow::GetMinSize(SIZE* size) {
  if (!size) return E_POINTER;
  *size = {1, 1};
  return S_OK;
}

HRESULT VideoWindow::GetMaxSize(SIZE* size) {
  if (!size) return E_POINTER;
  *size = {0xFFFF, 0xFFFF};
  return S_OK;
}

HRESULT VideoWindow::SetVisible(BOOL visible) {
  SetPlayingMode(visible ? 1 : 0);
  return VisualComponent::SetVisible(visible);
}

// --- The control face ---

HRESULT VideoWindow::SetVideoSize(long width, long height) {
  zoom_ = 1.0;
  sizeKnown_ = false;
  displaySize_ = {width, height};
  RecordVideoSize({width, height}, false);
  return S_OK;
}

HRESULT VideoWindow::GetVideoSize(SIZE* size) {
  if (!sizeKnown_) return E_FAIL;
  if (!size) return E_INVALIDARG;
  *size = videoSize_;
  return S_OK;
}

HRESULT VideoWindow::GetWindowSize(long* width, long* height) {
  SIZE own{};
  VisualComponent::GetSize(&own);
  if (width) *width = own.cx;
  if (height) *height = own.cy;
  return S_OK;
}

HRESULT VideoWindow::SetBackground(const char* image) {
  background_ = image ? image : "";
  return S_OK;
}

HRESULT VideoWindow::GetZoom(double* zoom) {
  if (!zoom) return E_INVALIDARG;
  *zoom = zoom_;
  return S_OK;
}

HRESULT VideoWindow::SetDisplayMode(long mode) {
  displayMode_ = mode & 7;
  RunLayout();
  return S_OK;
}

HRESULT VideoWindow::GetDisplayMode(long* mode) {
  if (!mode) return E_INVALIDARG;
  *mode = displayMode_;
  return S_OK;
}

HRESULT VideoWindow::SetBackgroundColor(COLORREF colour) {
  bgColor_ = colour;
  if (bgColorOn_) Invalidate(0);
  return S_OK;
}

HRESULT VideoWindow::EnableBackgroundColor(long flag) {
  bgColorOn_ = (flag & 1) != 0;
  if (bgColorOn_) Invalidate(0);
  return S_OK;
}

HRESULT VideoWindow::SetChannel(const char* channel) {
  if (!channel) return E_FAIL;
  channel_ = channel;
  return site_.IsSet() ? SetSiteProperty("channel", channel) : S_OK;
}

HRESULT VideoWindow::GetKnownVideoSize(SIZE* size) {
  if (!size) return E_INVALIDARG;
  if (!sizeKnown_) {
    *size = {0, 0};
    return kNoHostWindow;
  }
  *size = videoSize_;
  return S_OK;
}

HRESULT VideoWindow::SetVideoVisible(long flag) {
  visibleRequest_ = (flag & 1) != 0;
  ApplyVisibility();
  return S_OK;
}

HRESULT VideoWindow::GetVideoVisible(long* flag) {
  if (!flag) return E_INVALIDARG;
  *flag = visibleRequest_ ? 1 : 0;
  return S_OK;
}

HRESULT VideoWindow::ForwardPoint(POINT point) {
  childLayout_.OpenMenuAt(point, TRUE, TRUE);
  return S_OK;
}

HRESULT VideoWindow::GetMenuContainer(IComponentContainer** out) { return childLayout_.GetContainer(out); }

HRESULT VideoWindow::OpenMenuAt(POINT point, BOOL context) { return childLayout_.OpenMenuAt(point, context, TRUE); }

HRESULT VideoWindow::SetName(const char* name) {
  name_ = name ? name : "";
  if (site_.IsSet()) SetSiteProperty("name", name_.c_str());
  return S_OK;
}

HRESULT VideoWindow::SetSiteWatcher(IUnknown* watcher) {
  if (watcher && !site_.IsSet()) {
    siteWatcher_ = InterfacePtr<IUnknown>(watcher);
    return S_OK;
  }
  if (!watcher) {
    if (!siteWatcher_.IsSet()) return E_FAIL;
    watcher = siteWatcher_.Get();
  }
  if (site_.IsSet()) site_->SetWatcher(watcher);
  return S_OK;
}

// --- The player's notifications ---

HRESULT VideoWindow::SiteReady(IUnknown* site) {
  if (!IsOwnSite(site)) return E_FAIL;
  sizeKnown_ = false;
  site_->TakeUser(static_cast<ISiteUser*>(this));
  SetZoom(requestedZoom_);
  if (backgroundSwitched_) {
    savedBackground_ = background_;
    background_ = videoBackground_;
  }
  return S_OK;
}

HRESULT VideoWindow::SiteGone(IUnknown* site) {
  HRESULT hr = E_FAIL;
  if (IsOwnSite(site)) {
    playingMode_ = false;
    site_->DropUser();
    if (!savedBackground_.empty()) {
      background_ = savedBackground_;
      savedBackground_.clear();
    }
    SetPlayingMode(0);
    RunLayout();
    hr = S_OK;
  }
  sizeKnown_ = false;
  return hr;
}

HRESULT VideoWindow::SizeReset(IUnknown* site) {
  if (!IsOwnSite(site)) return E_FAIL;
  sizeKnown_ = false;
  SetZoom(requestedZoom_);
  return S_OK;
}

HRESULT VideoWindow::PassThrough(LONG_PTR argument) {
  auto pass = SiteFace<ISitePassThrough>();
  return pass.IsSet() ? pass->PassThrough(argument) : E_FAIL;
}

HRESULT VideoWindow::FirstFrame(long flag) {
  if (flag != 0 && !firstFrameSeen_) {
    if (playingMode_) {
      savedBackground_ = background_;
      background_ = videoBackground_;
    }
    firstFrameSeen_ = true;
    backgroundSwitched_ = true;
  }
  return S_OK;
}

HRESULT VideoWindow::StateChanged(LONG_PTR, long state) {
  SetPlayingMode(state == kPlayerStopped ? 0 : 1);
  running_ = state >= kPlayerRunning && state <= kPlayerLastRunningState;
  ApplyVisibility();
  return S_OK;
}

HRESULT VideoWindow::PresentationBegins() {
  transitionWait_ = true;
  sizeKnown_ = false;
  RunLayout();
  return S_OK;
}

HRESULT VideoWindow::PlayerEvent(LONG_PTR, unsigned short code) {
  if (!transitionWait_) return S_OK;
  if (code == kTransitionEnd) {
    if (siteUserAttached_) {
      playingMode_ = true;
      SetVisible(TRUE);
      SetPlayingMode(1);
    }
    if (backgroundSwitched_) background_ = savedBackground_;
    backgroundSwitched_ = false;
    transitionWait_ = false;
  } else if (code == kTransitionStart && listener_.IsSet()) {
    InterfacePtr<IKSOPropertyList> settings;
    InterfacePtr<IKSOBuffer> type;
    auto transition = listener_->TargetFace<ISiteTransition>();
    if (transition.IsSet() && SUCCEEDED(CreateSiteObject(site(), IID_IKSOPropertyList, settings.Receive())) &&
        SUCCEEDED(CreateSiteObject(site(), IID_IKSOBuffer, type.Receive()))) {
      static constexpr char kIrisWipe[] = "irisWipe";
      type->Set(reinterpret_cast<const BYTE*>(kIrisWipe), sizeof kIrisWipe);
      settings->SetPropertyCString("type", type.Get());
      if (transition->StartTransition(settings.Get()) == S_OK) listener_->SetTransitionPending(true);
    }
  }
  return S_OK;
}

// --- Playing mode and visibility ---

void VideoWindow::SetPlayingMode(long flag) {
  playingMode_ = flag != 0;
  SwitchSiteSetting(1);
  if (!listener_.IsSet()) return;
  auto setting = listener_->TargetFace<ISiteSetting>();
  if (flag == 0) {
    if (setting.IsSet()) {
      setting->Reset();
      setting->Switch(1);
    }
  } else {
    listener_->SetTransitionPending(false);
    if (setting.IsSet()) setting->Switch(0);
  }
  listener_->Target()->Redraw();
}

void VideoWindow::ApplyVisibility() {
  auto display = SiteFace<IVideoDisplay>();
  if (!display.IsSet()) return;
  const bool wanted = visibleRequest_ && siteUserAttached_ && running_;
  if (shown_ && !wanted) {
    display->HideVideo();
    shown_ = false;
  } else if (shown_) {
    display->CheckVideo();
  } else if (wanted) {
    SetZoom(1.0);
    showing_ = true;
    if (SUCCEEDED(display->ShowVideo())) shown_ = true;
    showing_ = false;
  }
}

// --- The site's user ---

HRESULT VideoWindow::Attached(IUnknown*) {
  siteUserAttached_ = true;
  return S_OK;
}

HRESULT VideoWindow::Detached() {
  siteUserAttached_ = false;
  ApplyVisibility();
  return S_OK;
}

HRESULT VideoWindow::GetPosition(LONG_PTR, LONG_PTR, POINT* position) {
  if (position) *position = hostPos_;
  return S_OK;
}

HRESULT VideoWindow::SizeChanging(LONG_PTR, LONG_PTR, SIZE* size) {
  if (!size) return E_INVALIDARG;
  if (auto display = SiteFace<IVideoDisplay>(); display.IsSet() && running_ && shown_ && display->CheckVideo() == 0) {
    shown_ = false;
    visibleRequest_ = false;
  }
  if (showing_) return S_OK;
  shown_ = false;
  if (!embedded_) displaySize_ = *size;
  RecordVideoSize(*size, !embedded_);
  RunLayout();
  *size = displaySize_;
  return S_OK;
}

HRESULT VideoWindow::SetTargetSize(long width, long height) {
  targetSize_ = {width, height};
  RunLayout();
  return S_OK;
}

HRESULT VideoWindow::GetVideoRect(long* left, long* top, long* right, long* bottom) {
  if (left) *left = hostPos_.x;
  if (top) *top = hostPos_.y;
  if (right) *right = hostPos_.x + siteSize_.cx;
  if (bottom) *bottom = hostPos_.y + siteSize_.cy;
  return S_OK;
}

// --- Painting ---

void VideoWindow::PaintSite(IUnknown* surface) {
  auto video = FaceOf<IVideoSurface>(surface);
  if (!site_.IsSet() || !drawing_.IsSet()) return;
  SIZE siteSize{};
  site_->GetSize(&siteSize);
  const COLORREF fill = bgColorOn_ ? 0xFF000000u | (GetRValue(bgColor_) << 16) | (GetGValue(bgColor_) << 8) |
                                         GetBValue(bgColor_)
                                   : 0;
  long image = -1;
  if (!playingMode_ && !background_.empty()) image = LookupImage(background_.c_str());
  const SIZE surfaceSize = image >= 0 ? siteSize : SIZE{1, 1};
  long surfaceId = -1;
  if (FAILED(drawing_->CreateImage(surfaceSize.cx, surfaceSize.cy, 32, &surfaceId, fill))) return;
  if (image >= 0) {
    RECT bounds{};
    drawing_->GetImageRect(image, &bounds);
    InterfacePtr<IDrawingSurface> renderer;
    if (SUCCEEDED(CreateSiteObject(site(), CLSID_OffscreenSurface, renderer.Receive())) && renderer.IsSet() &&
        SUCCEEDED(renderer->SelectImage(surfaceId))) {
      const long width = std::min(siteSize.cx, bounds.right - bounds.left);
      const long height = std::min(siteSize.cy, bounds.bottom - bounds.top);
      const long left = (siteSize.cx - width) / 2;
      const long top = (siteSize.cy - height) / 2;
      if (left > 0 || top > 0) {
        const RECT all{0, 0, siteSize.cx, siteSize.cy};
        renderer->FillRectangle(&all, bgColor_);
      }
      const RECT destination{left, top, left + width, top + height};
      renderer->DrawImage(image, &bounds, &destination, kDrawImageCopy);
    }
  }
  ImagePixels pixels{};
  if (SUCCEEDED(drawing_->LockPixels(surfaceId, &pixels))) {
    VideoSurfaceHeader header{};
    header.size = sizeof header;
    header.width = pixels.width;
    header.height = pixels.height;
    header.planes = 1;
    header.bitsPerPixel = static_cast<WORD>(pixels.bitsPerPixel);
    header.compression = kSurfaceArgb;
    header.imageSize = static_cast<DWORD>(pixels.stride) * pixels.height;
    const RECT source{0, 0, siteSize.cx, siteSize.cy};
    if (video.IsSet()) video->Blit(&header, pixels.pixels, &source, &source);
    drawing_->LockPixels(surfaceId, nullptr);
  }
  drawing_->FreeImage(surfaceId);
}

void VideoWindow::PaintBorder(IDrawingSurface* surface) {
  const RECT frame{videoPos_.x - 2, videoPos_.y - 2, videoPos_.x + displaySize_.cx + 2,
                   videoPos_.y + displaySize_.cy + 2};
  DrawSunkenBorder(surface, frame);
}

HRESULT VideoWindow::Draw(IDrawingSurface* surface, const RECT*) {
  if (site_.IsSet() && borderSize_ == 2 && surface) PaintBorder(surface);
  if (listener_.IsSet()) listener_->Target()->Redraw();
  return S_OK;
}

// --- Mouse ---

HRESULT VideoWindow::ToHandler(HRESULT (STDMETHODCALLTYPE IContextMenuHandler::*call)(IUnknown*, const MouseEvent*),
                               const MouseEvent* event) {
  if (player_.IsSet() && playerHandler_.IsSet()) (playerHandler_.Get()->*call)(Identity(), event);
  return S_OK;
}

HRESULT VideoWindow::HitTest(POINT point) { return ContainsPoint(point) ? S_OK : E_FAIL; }

HRESULT VideoWindow::OnButtonDown(const MouseEvent* event) { return ToHandler(&IContextMenuHandler::ButtonDown, event); }

HRESULT VideoWindow::OnButtonUp(const MouseEvent* event) { return ToHandler(&IContextMenuHandler::ButtonUp, event); }

HRESULT VideoWindow::OnMouseEnter(const MouseEvent*) {
  const MouseEvent zeroed{};
  return ToHandler(&IContextMenuHandler::MouseEnter, &zeroed);
}

HRESULT VideoWindow::OnMouseLeave(const MouseEvent*) {
  const MouseEvent zeroed{};
  return ToHandler(&IContextMenuHandler::MouseLeave, &zeroed);
}

HRESULT VideoWindow::OnMouseMove(const MouseEvent* event) { return ToHandler(&IContextMenuHandler::MouseMove, event); }
