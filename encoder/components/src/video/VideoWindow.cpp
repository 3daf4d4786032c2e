/*
 * Sets up a component that shows a player's video in a display site, and answers its control
 * calls. Configure binds the player, configures the base, takes over a held site if needed, then
 * reads the appearance and creates the children. Settings made before there is a site are kept in
 * fields. Mouse events are passed on to the player's own handler, if it has one.
 */
#include "eqcomponents/VideoWindow.h"

#include <cstring>

#include "core/attributes/ColorParsing.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "core/containers/ChildContainer.h"
#include "interfaces/ChildCollectionFace.h"

HRESULT VideoWindow::FinalConstruct() {
  return ChildContainer::Create(children_.Receive());
}

HRESULT VideoWindow::InnerQueryInterface(REFIID iid, void** out) {
  // Child access is answered by the inner container; other ids go to the base.
  if (out && (IsEqualIID(iid, IID_IChildCollectionFace) || IsEqualIID(iid, IID_IComponentContainer))) {
    return children_.IsSet() ? children_->QueryInterface(IID_IComponentContainer, out) : E_NOINTERFACE;
  }
  return AddFaces::InnerQueryInterface(iid, out);
}

// --- Configuration and the player ---

HRESULT VideoWindow::Configure(IKSOXmlElement* element) {
  ReadPlayer(element);
  HRESULT hr = VisualComponent::Configure(element);
  // site_ is the video site that the layout sizes, while site() is the component's own site, from
  // which objects are created. Taking over a held site turns a failed base result into success, so
  // the attributes below are still read.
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
    // The children and the border size are read even when this attachment fails; hr only carries
    // the failure to the caller.
    hr = site() ? childLayout_.Attach(Identity()) : E_FAIL;
    CreateChildren(element, 0);
    reader.ReadInt("borderSize", &borderSize_, false);
  }
  // Tried even after a failed configuration. The flag prevents a second attachment, and a failed
  // attempt can be repeated by the next Configure.
  if (!siteAttached_ && SUCCEEDED(AttachSite())) siteAttached_ = true;
  return hr;
}

// A missing name, a missing type or an unknown type is reported and leaves the window without a
// player. Configure does not learn of it and carries on.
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

// Finds the player by name in the registry, configures it and then connects this window to it.
// Failures on the way return silently, and player_ is set only if the object offers IPlayerView.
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
  // Each cast selects the base interface that belongs to the id, because the bases have different
  // addresses in this object.
  player_->AddSink(IID_ISiteReadyNotifications, static_cast<ISiteReadyNotifications*>(this));
  player_->AddSink(IID_IFrameNotifications, static_cast<IFrameNotifications*>(this));
  player_->AddSink(IID_IPlayerNotifications, static_cast<IPlayerNotifications*>(this));
  player_->SetOwner(Identity());
  playerHandler_ = FaceOf<IContextMenuHandler>(player.Get());
}

// Takes the sinks off with the same ids and interface pointers that BindPlayer registered. This
// has to happen before player_ is released, as the calls go through it.
void VideoWindow::WithdrawFromPlayer() {
  if (player_.IsSet()) {
    player_->RemoveSink(IID_ISiteReadyNotifications, static_cast<ISiteReadyNotifications*>(this));
    player_->RemoveSink(IID_IFrameNotifications, static_cast<IFrameNotifications*>(this));
    player_->RemoveSink(IID_IPlayerNotifications, static_cast<IPlayerNotifications*>(this));
  }
  playerHandler_.Release();
  player_.Release();
}

// --- The control face ---

HRESULT VideoWindow::SetVideoSize(long width, long height) {
  // RecordVideoSize accepts a size as the video's own only while none is known, so the flag is
  // cleared first. A zero width or height leaves the size unknown, and GetVideoSize then fails.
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
  // Only the low three bits are kept, so 9 is stored as 1.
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
  // The colour is stored even while it is switched off, but then nothing needs repainting.
  if (bgColorOn_) Invalidate(0);
  return S_OK;
}

HRESULT VideoWindow::EnableBackgroundColor(long flag) {
  // Only bit 0 counts: 1 and 3 switch the colour on, 2 switches it off.
  bgColorOn_ = (flag & 1) != 0;
  if (bgColorOn_) Invalidate(0);
  return S_OK;
}

HRESULT VideoWindow::SetChannel(const char* channel) {
  if (!channel) return E_FAIL;
  channel_ = channel;
  // Without a site the channel is only remembered, and the call still succeeds.
  return site_.IsSet() ? SetSiteProperty("channel", channel) : S_OK;
}

HRESULT VideoWindow::GetKnownVideoSize(SIZE* size) {
  if (!size) return E_INVALIDARG;
  // Unlike GetVideoSize, this checks the pointer first and fills in a zero size when none is
  // known.
  if (!sizeKnown_) {
    *size = {0, 0};
    return kNoHostWindow;
  }
  *size = videoSize_;
  return S_OK;
}

HRESULT VideoWindow::SetVideoVisible(long flag) {
  // This records a wish. ApplyVisibility also requires an attached site user and a running player,
  // so GetVideoVisible may report 1 while no video is shown.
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
  // Before there is a site the watcher is stored. With a site it is passed on directly and not
  // stored. A null watcher passes the stored one again, or fails if none was stored.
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

// --- Mouse ---

HRESULT VideoWindow::ToHandler(HRESULT (STDMETHODCALLTYPE IContextMenuHandler::*call)(IUnknown*, const MouseEvent*),
                               const MouseEvent* event) {
  // The member pointer selects which handler method runs, with this component as the sender.
  // Without a player or handler the event is dropped, and the handler's own result is not
  // returned.
  if (player_.IsSet() && playerHandler_.IsSet()) (playerHandler_.Get()->*call)(Identity(), event);
  return S_OK;
}

HRESULT VideoWindow::HitTest(POINT point) { return ContainsPoint(point) ? S_OK : E_FAIL; }

HRESULT VideoWindow::OnButtonDown(const MouseEvent* event) { return ToHandler(&IContextMenuHandler::ButtonDown, event); }

HRESULT VideoWindow::OnButtonUp(const MouseEvent* event) { return ToHandler(&IContextMenuHandler::ButtonUp, event); }

HRESULT VideoWindow::OnMouseEnter(const MouseEvent*) {
  // The handler gets a zeroed event instead of the caller's, so its pointer is valid whatever was
  // passed in.
  const MouseEvent zeroed{};
  return ToHandler(&IContextMenuHandler::MouseEnter, &zeroed);
}

HRESULT VideoWindow::OnMouseLeave(const MouseEvent*) {
  const MouseEvent zeroed{};
  return ToHandler(&IContextMenuHandler::MouseLeave, &zeroed);
}

HRESULT VideoWindow::OnMouseMove(const MouseEvent* event) { return ToHandler(&IContextMenuHandler::MouseMove, event); }
