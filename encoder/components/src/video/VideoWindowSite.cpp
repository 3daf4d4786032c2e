/*
 * Connects a video window to the display site that shows its picture, and takes the two apart
 * again. The shared state is site_: AttachSite makes a site through the player's engine,
 * TakeOverHeldSite adopts one that the host's video-window service holds, and DetachSite and
 * HandBack let it go. SiteReady, SizeReset and SiteGone check that a notice concerns this site
 * before they act on it. ReleaseResources detaches the site first and calls the base class last,
 * because the lookups in between still go through site().
 */
#include "eqcomponents/VideoWindow.h"

#include <cstring>

#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "core/windows/HostWindow.h"
#include "interfaces/Buffer.h"
#include "interfaces/Events.h"
#include "interfaces/HostServices.h"
#include "interfaces/HostWindowService.h"

namespace {

// The listener registered with the host's video-window service: its events
// mean nothing to the window.
class ServiceListener final : public AggregatableObject {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    return Answer(IsEqualIID(iid, IID_IUnknown) ? static_cast<AggregatableObject*>(this) : nullptr, out);
  }
};

// The result of the lookup is dropped here, so callers have to test the returned pointer with
// IsSet before using it.
InterfacePtr<IEventSource> VideoWindowServiceEvents(IUnknown* site) {
  InterfacePtr<IEventSource> events;
  CreateSiteObject(site, CLSID_VideoWindowService, events.Receive());
  return events;
}

}  // namespace

HRESULT VideoWindow::SetSite(IUnknown* context) {
  const HRESULT hr = VisualComponent::SetSite(context);
  if (FAILED(hr)) return hr;
  drawing_.Release();
  GetDrawingService(drawing_.Receive());
  // The listener is made and registered once. Later calls find serviceListener_ set and skip this,
  // while the drawing service above is fetched afresh for each new site.
  if (!serviceListener_.IsSet()) {
    serviceListener_ =
        InterfacePtr<IUnknown>::Adopt(static_cast<AggregatableObject*>(CreateOwnedObject<ServiceListener>()));
    if (auto events = VideoWindowServiceEvents(site()); events.IsSet() && serviceListener_.IsSet()) {
      events->AddListener(serviceListener_.Get());
    }
  }
  return hr;
}

// --- The site ---

bool VideoWindow::IsOwnSite(IUnknown* site) const {
  // One COM object can have a different pointer for each interface, so both sides are reduced to
  // IUnknown, the face COM uses for identity, before they are compared. A null argument or an
  // empty site_ matches nothing.
  if (!site || !site_.IsSet()) return false;
  auto a = FaceOf<IUnknown>(site);
  auto b = FaceOf<IUnknown>(site_.Get());
  return a.Get() == b.Get();
}

// Returns kNoHostWindow when the host services cannot be had, and S_OK without making a site when
// there is no player yet or a site already exists. Otherwise the player's engine builds the site
// window, and the site is introduced to the player, its watcher and a listener of this window.
HRESULT VideoWindow::AttachSite() {
  HostWindowRecord info{};
  InterfacePtr<IHostWindowService> windows;
  if (FAILED(CreateSiteObject(site(), IID_IHostServices, windows.Receive())) || !windows.IsSet()) {
    return kNoHostWindow;
  }
  // The record starts zeroed, so if the call fills nothing in, hostWindow_ becomes null and
  // HandBack falls back to the component's own native window.
  windows->GetHostWindowInfo(Identity(), &info);
  hostWindow_ = info.window;
  if (!player_.IsSet() || site_.IsSet()) {
    if (site_.IsSet()) SetPlayingMode(0);
    return S_OK;
  }
  HRESULT hr = E_FAIL;
  InterfacePtr<ISiteWindow> siteWindow;
  InterfacePtr<IKSOObjectFactory> engine;
  // The factory is reached in two steps, from the player to its engine face and from there to the
  // object factory. If either face is absent, engine stays empty and the method ends with E_FAIL.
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

// DropUser and RemoveSite need the site, so site_ is released last. The window is closed only when
// siteAttached_ is set, as it is after a take-over; with nothing to close the result is S_OK.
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
  // The listener was created with a pointer to this window, so it is told to close before the
  // reference goes. With no listener set the method does nothing.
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
  // The answers land in locals, so a refused take-over leaves the stored sizes and zoom as they
  // were.
  if (FAILED(service->TakeOver(Identity(), &video, &zoom, &flag, held.Receive())) || !held.IsSet()) return E_FAIL;
  site_ = FaceOf<IDisplaySite>(held.Get());
  if (!site_.IsSet()) return E_FAIL;
  // Only the lowest bit counts: a flag of 3 gives true, a flag of 2 false. HandBack reports the
  // same state as 1 or 0.
  siteUserAttached_ = (flag & 1) != 0;
  SIZE siteSize{};
  site_->GetSize(&siteSize);
  StoreSize(siteSize);
  displaySize_ = siteSize;
  videoSize_ = video;
  // A site of 640 by 480 gives about 1.33; a height of zero gives 0.0 instead of a division by
  // zero.
  aspect_ = siteSize.cy != 0 ? static_cast<double>(siteSize.cx) / siteSize.cy : 0.0;
  sizeKnown_ = true;
  zoom_ = zoom;
  if (!embedded_) RequestLayoutSize(displaySize_);
  siteAttached_ = true;
  site_->TakeUser(static_cast<ISiteUser*>(this));
  return S_OK;
}

// Gives the site to the caller without closing its window. Each out pointer may be null. Without a
// site the call fails and writes only the window and site, both as null, but the listeners are
// still taken down and the player is left.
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
    // The caller gets a reference of its own, added before site_ drops the window's, so the site
    // survives the change of hands.
    if (site) {
      *site = site_.Get();
      (*site)->AddRef();
    }
    site_.Release();
  }
  ReleaseListener();
  WithdrawFromPlayer();
  // The parameter named site hides the method here, hence the explicit this.
  if (auto events = VideoWindowServiceEvents(this->site()); events.IsSet() && serviceListener_.IsSet()) {
    events->RemoveListener(serviceListener_.Get());
  }
  return hr;
}

HRESULT VideoWindow::ReleaseResources() {
  // The site goes back to the player first: without the player the site
  // cannot be taken off its list, and the player, which lives as long as the
  // host, would keep it (and its picture, and its frames) for good.
  DetachSite();
  WithdrawFromPlayer();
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
  // The length counts the closing zero, so a text of three characters is stored as four bytes.
  hr = buffer->Set(reinterpret_cast<const BYTE*>(text), static_cast<ULONG>(std::strlen(text) + 1));
  return SUCCEEDED(hr) ? properties->SetPropertyCString(name, buffer.Get()) : hr;
}

void VideoWindow::SwitchSiteSetting(long on) {
  if (auto setting = SiteFace<ISiteSetting>(); setting.IsSet()) setting->Switch(on);
}

// --- The site's notifications ---

HRESULT VideoWindow::SiteReady(IUnknown* site) {
  if (!IsOwnSite(site)) return E_FAIL;
  sizeKnown_ = false;
  site_->TakeUser(static_cast<ISiteUser*>(this));
  SetZoom(requestedZoom_);
  if (backgroundSwitched_) {
    // The old background is kept so that SiteGone can put it back.
    savedBackground_ = background_;
    background_ = videoBackground_;
  }
  return S_OK;
}

// The site stays in site_; only its user, the playing mode and the switched background are undone.
// The size counts as unknown afterwards even when the notice was about another site.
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
