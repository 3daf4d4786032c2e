/*
 * Plays the part of a video player without decoding anything: it hands out sites, tells sinks
 * about state changes and keeps a crop rectangle. A site is first made through SiteEngine, which
 * reports it to SiteMade, and only then can AddSite take it into the list that SetMode and
 * ShowPicture drive. Mode changes start, stop or freeze the added sites and reach the sinks
 * through Notify. For cropping, OnMouse turns a drag into a rectangle in video coordinates,
 * DrawOverlay paints it, and the client is told the result.
 */
#include "players/StandInPlayer.h"

#include <algorithm>

#include "players/SiteEngine.h"
#include "core/com/FaceOf.h"
#include "kestrin/VideoWindowControlFace.h"

namespace players {

namespace {

bool SameObject(IUnknown* a, IUnknown* b) {
  // One COM object can have a different pointer for each interface, so only the IUnknown pointers
  // can be compared for identity.
  return a && b && FaceOf<IUnknown>(a).Get() == FaceOf<IUnknown>(b).Get();
}

long Clamp(long value, long low, long high) { return std::max(low, std::min(value, high)); }

// A run holding its one picture: among the running states, so the windows
// keep showing the video.
constexpr long kPlayerHoldingStill = 4;

}  // namespace

HRESULT StandInPlayer::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  // A player that does not crop denies the interface, so callers can find out by asking whether an
  // overlay is available.
  if (IsEqualIID(iid, IID_IKestrinCropOverlay) && !cropping_) {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  if (IsEqualIID(iid, IID_IPlayerEngine)) {
    // Each request makes a new engine, a separate object that holds this player. The local
    // reference ends on return, leaving the caller with the one QueryInterface took.
    auto engine = InterfacePtr<SiteEngine>::Adopt(CreateOwnedObject<SiteEngine>());
    if (!engine.IsSet()) return E_OUTOFMEMORY;
    engine->SetPlayer(this, static_cast<IPlayerView*>(this));
    return engine->QueryInterface(IID_IPlayerEngine, out);
  }
  return MultiInterfaceObject::InnerQueryInterface(iid, out);
}

void StandInPlayer::Shutdown() {
  // The sites forget their owner before added_ gives up its references, so a site that outlives
  // the player is not left pointing at it.
  for (const auto& site : made_) site->SetOwner(nullptr);
  made_.clear();
  added_.clear();
  sinks_.clear();
  client_.Release();
}

void StandInPlayer::SiteMade(DisplaySite* site) {
  site->SetOwner(this);
  made_.push_back(site);
}

void StandInPlayer::SiteGone(DisplaySite* site) {
  // Does nothing for a site that is not listed, for example after Shutdown has emptied the list.
  made_.erase(std::remove(made_.begin(), made_.end(), site), made_.end());
}

HRESULT StandInPlayer::Setup(REFGUID kind, IKSOObjectFactory*) {
  kind_ = kind;
  return S_OK;
}

HRESULT StandInPlayer::AddSink(REFIID kind, IUnknown* sink) {
  if (!sink) return E_INVALIDARG;
  sinks_.push_back({kind, InterfacePtr<IUnknown>(sink)});
  return S_OK;
}

HRESULT StandInPlayer::RemoveSink(REFIID kind, IUnknown* sink) {
  const auto found = std::find_if(sinks_.begin(), sinks_.end(), [&](const Sink& held) {
    // Both must match, because one object may be registered under several kinds and only the named
    // registration is to go.
    return IsEqualIID(held.kind, kind) && SameObject(held.sink.Get(), sink);
  });
  if (found == sinks_.end()) return E_FAIL;
  sinks_.erase(found);
  return S_OK;
}

// Calls each sink registered under `kind` that also answers for Face. The two may differ: Present
// looks for IVideoWindowControl among the IPlayerNotifications sinks, and those without it are
// skipped. The copied list also holds references, so a sink that withdraws stays alive until the
// round ends.
template <class Face, class Call>
void StandInPlayer::Notify(REFIID kind, Call call) {
  // A sink may withdraw while it is told.
  const auto sinks = sinks_;
  for (const auto& held : sinks) {
    if (!IsEqualIID(held.kind, kind)) continue;
    if (auto face = FaceOf<Face>(held.sink.Get()); face.IsSet()) call(face.Get());
  }
}

HRESULT StandInPlayer::SetOwner(IUnknown* identity) {
  owner_ = identity;
  return S_OK;
}

HRESULT StandInPlayer::SetDisplaySize(long width, long height) {
  displaySize_ = {width, height};
  return S_OK;
}

HRESULT StandInPlayer::Record(int slot, const MouseEvent* event) {
  // A null event is still recorded, as a zeroed one, so the list has an entry for every call.
  mouse_.push_back({slot, event ? *event : MouseEvent{}});
  return S_OK;
}

HRESULT StandInPlayer::AddSite(IUnknown* site) {
  // Accepts only sites this player's engine made; a null or foreign object matches none and is
  // refused.
  const auto made = std::find_if(made_.begin(), made_.end(),
                                 [site](DisplaySite* own) { return SameObject(static_cast<IDisplaySite*>(own), site); });
  if (made == made_.end()) return E_INVALIDARG;
  added_.emplace_back(*made);
  IUnknown* ready = static_cast<IDisplaySite*>(*made);
  Notify<ISiteReadyNotifications>(IID_ISiteReadyNotifications,
                                  [ready](ISiteReadyNotifications* sink) { sink->SiteReady(ready); });
  // A site added late catches up with the current mode. ShowStill leaves the mode at stopped, so a
  // held still is recognised by stillFeed_ as well.
  if (mode_ == kPreviewRunning) (*made)->StartFrames();
  if (mode_ == kPreviewStopped && stillFeed_) (*made)->HoldPicture();
  return S_OK;
}

HRESULT StandInPlayer::RemoveSite(IUnknown* site) {
  const auto added = std::find_if(added_.begin(), added_.end(),
                                  [site](const auto& own) { return SameObject(static_cast<IDisplaySite*>(own.Get()), site); });
  if (added == added_.end()) return E_FAIL;
  (*added)->StopFrames();
  added_.erase(added);
  return S_OK;
}

HRESULT StandInPlayer::WatchSite(IUnknown*) {
  ++watched_;
  return S_OK;
}

void StandInPlayer::Present() {
  // A running preview is there to be seen: its windows show the video from
  // now on, and hide it again when the player stops.
  Notify<IVideoWindowControl>(IID_IPlayerNotifications, [](IVideoWindowControl* window) { window->SetVideoVisible(1); });
  Notify<IPlayerNotifications>(IID_IPlayerNotifications, [](IPlayerNotifications* sink) { sink->PresentationBegins(); });
  Notify<IPlayerNotifications>(IID_IPlayerNotifications,
                               [](IPlayerNotifications* sink) { sink->PlayerEvent(0, kTransitionStart); });
  Notify<IPlayerNotifications>(IID_IPlayerNotifications,
                               [](IPlayerNotifications* sink) { sink->StateChanged(0, kPlayerRunning); });
  Notify<IFrameNotifications>(IID_IFrameNotifications, [](IFrameNotifications* sink) { sink->FirstFrame(1); });
  Notify<IPlayerNotifications>(IID_IPlayerNotifications,
                               [](IPlayerNotifications* sink) { sink->PlayerEvent(0, kTransitionEnd); });
}

void StandInPlayer::ShowStill() {
  // While a still is held GetMode answers stopped, although the sinks hear running and then
  // holding still. holdingStill_ records the difference, so that a live feed can resume the run
  // later.
  mode_ = kPreviewStopped;
  holdingStill_ = true;
  for (const auto& site : added_) site->HoldPicture();
  Present();
  Notify<IPlayerNotifications>(IID_IPlayerNotifications,
                               [](IPlayerNotifications* sink) { sink->StateChanged(0, kPlayerHoldingStill); });
}

HRESULT StandInPlayer::ShowPicture(long, long, long still) {
  // Set before anything else because SetMode reads it: were it still true when a live feed
  // arrives, the request to run would lead back to ShowStill.
  stillFeed_ = still != 0;
  if (stillFeed_) {
    ShowStill();
  } else if (holdingStill_) {
    // A live feed takes over from the still the run held.
    SetMode(kPreviewRunning);
  }
  return S_OK;
}

HRESULT StandInPlayer::SetMode(long mode) {
  // Running with a still feed means holding the picture, so the request is answered there and the
  // sites' frames are not started.
  if (mode == kPreviewRunning && stillFeed_) {
    ShowStill();
    return S_OK;
  }
  mode_ = mode;
  holdingStill_ = false;
  // Frames start before the sinks hear of it. A mode that is in neither branch is stored without
  // telling sites or sinks.
  if (mode == kPreviewRunning) {
    for (const auto& site : added_) site->StartFrames();
    Present();
  } else if (mode == kPreviewInputOnly || mode == kPreviewStopped || mode == kPreviewOff) {
    for (const auto& site : added_) site->StopFrames();
    Notify<IPlayerNotifications>(IID_IPlayerNotifications,
                                 [](IPlayerNotifications* sink) { sink->StateChanged(0, kPlayerStopped); });
  }
  return S_OK;
}

HRESULT StandInPlayer::GetMode(long* mode) {
  if (!mode) return E_POINTER;
  *mode = mode_;
  return S_OK;
}

HRESULT StandInPlayer::GetSink(IUnknown** sink) {
  return Answer(static_cast<IKestrinPreviewWindow*>(this), reinterpret_cast<void**>(sink));
}

void StandInPlayer::RepaintSites() {
  for (const auto& site : added_) {
    if (site->Window()) InvalidateRect(site->Window(), nullptr, FALSE);
  }
}

HRESULT StandInPlayer::SetOverlayValue(long& field, long value) {
  field = value;
  RepaintSites();
  // A moved edge ends an edit the overlay did not draw: a client that
  // changed the rectangle (typed or stepped) takes it from here.
  const InterfacePtr<IKestrinCropOverlayClient> client = client_;
  // The 0 tells this apart from a drag finished with the mouse, which passes 1. The local
  // reference keeps the client alive if it calls SetClient from inside the call.
  if (client.IsSet()) client->DragEnded(0);
  return S_OK;
}

// Each of the four setters repaints and notifies by itself, so moving all four values gives the
// client four DragEnded calls.
HRESULT StandInPlayer::SetTop(long top) { return SetOverlayValue(top_, top); }

HRESULT StandInPlayer::SetLeft(long left) { return SetOverlayValue(left_, left); }

HRESULT StandInPlayer::SetWidth(long width) { return SetOverlayValue(width_, width); }

HRESULT StandInPlayer::SetHeight(long height) { return SetOverlayValue(height_, height); }

HRESULT StandInPlayer::ShowRectangle(long show) {
  rectangleShown_ = show != 0;
  RepaintSites();
  return S_OK;
}

HRESULT StandInPlayer::Reset() {
  // The client is not told, and the shown flag stays as it was; with no width or height
  // DrawOverlay paints nothing.
  left_ = top_ = width_ = height_ = 0;
  dragging_ = false;
  RepaintSites();
  return S_OK;
}

HRESULT StandInPlayer::SetClient(IUnknown* client) {
  // Released first, so a null client, or one without the overlay client interface, leaves none
  // set.
  client_.Release();
  if (client) client_ = FaceOf<IKestrinCropOverlayClient>(client);
  return S_OK;
}

POINT StandInPlayer::ToSource(POINT point, const RECT& client) const {
  // At least 1, so an empty client area does not divide by zero. With a video 640 wide in a client
  // area 320 wide, x = 100 becomes 200. Points dragged outside the window are held to the video's
  // edges.
  const long width = std::max(1L, client.right - client.left);
  const long height = std::max(1L, client.bottom - client.top);
  return {Clamp(point.x * kVideoSize.cx / width, 0, kVideoSize.cx),
          Clamp(point.y * kVideoSize.cy / height, 0, kVideoSize.cy)};
}

void StandInPlayer::DrawOverlay(HDC dc, const RECT& client) {
  if (!cropping_) return;
  RECT source{};
  // A drag in progress is drawn even when the stored rectangle is hidden, and in place of it.
  if (dragging_) {
    source = {std::min(anchor_.x, current_.x), std::min(anchor_.y, current_.y), std::max(anchor_.x, current_.x),
              std::max(anchor_.y, current_.y)};
  } else if (rectangleShown_ && width_ > 0 && height_ > 0) {
    source = CropRectangle();
  } else {
    return;
  }
  const long width = client.right - client.left;
  const long height = client.bottom - client.top;
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 48, 48));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  // The reverse of ToSource: video coordinates are scaled back to this window, so each site shows
  // the same rectangle at its own size.
  Rectangle(dc, source.left * width / kVideoSize.cx, source.top * height / kVideoSize.cy,
            source.right * width / kVideoSize.cx, source.bottom * height / kVideoSize.cy);
  SelectObject(dc, oldBrush);
  // The pen has to leave the device context before it can be deleted.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

bool StandInPlayer::OnMouse(UINT message, POINT point, const RECT& client) {
  if (!cropping_) return false;
  const POINT source = ToSource(point, client);
  if (message == WM_LBUTTONDOWN) {
    dragging_ = true;
    anchor_ = current_ = source;
    return true;
  }
  // Moves and releases count only after a press; false leaves the message to the caller.
  if (!dragging_) return false;
  current_ = source;
  if (message != WM_LBUTTONUP) return true;
  dragging_ = false;
  // Sorting the corners lets a drag go in any direction: from (300, 200) to (100, 50) gives left
  // 100, top 50, width 200 and height 150.
  const long left = std::min(anchor_.x, current_.x);
  const long top = std::min(anchor_.y, current_.y);
  const long right = std::max(anchor_.x, current_.x);
  const long bottom = std::max(anchor_.y, current_.y);
  left_ = left;
  top_ = top;
  width_ = right - left;
  height_ = bottom - top;
  // The client may answer by setting the rectangle again.
  const InterfacePtr<IKestrinCropOverlayClient> client_hold = client_;
  if (client_hold.IsSet()) {
    client_hold->RectangleDrawn(left, top, right, bottom);
    client_hold->DragEnded(1);
  }
  return true;
}

}  // namespace players
