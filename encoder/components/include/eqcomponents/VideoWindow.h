#pragma once
// "videowindow": shows a player's video inside a layout. It binds itself by
// name to a player of the host's player registry, asks the player's engine
// for a display site, places the site's child window over its video
// rectangle and uses the site: it negotiates the video size, zooms, paints
// its background (colour and centred image) onto the site's surface while
// no video is drawn, draws a sunken frame at "borderSize" 2, shows and hides
// the video with the player's state and runs the iris wipe the player asks
// for. An "embedded" window takes over a site the host holds and hands it
// back on request. Mouse events go to the player's context-menu handler; the
// window's own popup and context menu children open through IPopupOwner.
//
// Attributes: "playerName" (required), "playerType" ("cropEditingPlayer" or
// "videoPreviewPlayer", required), "embedded" (boolean), "bgcolor",
// "background" (image name), "borderSize" (whole number), and the common
// ones.
#include <string>

#include "core/com/FaceOf.h"
#include "core/components/VisualComponent.h"
#include "core/menus/DynamicLayoutManager.h"
#include "eqcomponents/VideoSiteListener.h"
#include "eqcomponents/VideoWindowFaces.h"
#include "interfaces/ContextMenuService.h"
#include "interfaces/DispatchService.h"
#include "interfaces/Input.h"
#include "interfaces/Layout.h"
#include "interfaces/PlayerFaces.h"
#include "interfaces/PopupOwnerFace.h"

class VideoWindow final
    : public AddFaces<VisualComponent, IZoomByName, IVideoWindowControl, ISiteReadyNotifications, ISitePassThrough,
                      IFrameNotifications, IPlayerNotifications, IVideoWindowTarget, ISiteUser, IVideoSiteHandBack,
                      IDispatchCallback, IMouseInput, ISizeConstraints, IPopupOwner>,
      private VideoSiteListener::Painter {
 public:
  // The video rectangle for a target size in the available area: the target
  // when it fits, the whole area for a target without area, else the
  // target's shape as large as fits.
  static SIZE FitVideo(SIZE target, SIZE available);

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  HRESULT STDMETHODCALLTYPE FinalConstruct() override;
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // Closing: withdraws the notifications from the player, detaches the site
  // and lets every held object go.
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;

  HRESULT STDMETHODCALLTYPE SetVisible(BOOL visible) override;
  HRESULT STDMETHODCALLTYPE SetPosition(POINT position) override;
  HRESULT STDMETHODCALLTYPE SetSize(SIZE size) override;
  HRESULT STDMETHODCALLTYPE SetBounds(POINT position, SIZE size) override;
  void STDMETHODCALLTYPE OnSized() override;
  void STDMETHODCALLTYPE OnMoved() override;
  HRESULT STDMETHODCALLTYPE GetPreferredSize(SIZE* size) override;

  // ISizeConstraints
  HRESULT STDMETHODCALLTYPE GetMinSize(SIZE* size) override;
  HRESULT STDMETHODCALLTYPE GetMaxSize(SIZE* size) override;

  // IZoomByName: "NormalSize" 1.0, "DoubleSize" 2.0; other names nothing.
  HRESULT STDMETHODCALLTYPE ZoomByName(const char* name) override;

  // IVideoWindowControl
  HRESULT STDMETHODCALLTYPE SetVideoSize(long width, long height) override;
  HRESULT STDMETHODCALLTYPE GetVideoSize(SIZE* size) override;
  HRESULT STDMETHODCALLTYPE GetWindowSize(long* width, long* height) override;
  HRESULT STDMETHODCALLTYPE SetBackground(const char* image) override;
  HRESULT STDMETHODCALLTYPE NoOperation() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetZoom(double zoom) override;
  HRESULT STDMETHODCALLTYPE GetZoom(double* zoom) override;
  HRESULT STDMETHODCALLTYPE SetDisplayMode(long mode) override;
  HRESULT STDMETHODCALLTYPE GetDisplayMode(long* mode) override;
  HRESULT STDMETHODCALLTYPE SetBackgroundColor(COLORREF colour) override;
  HRESULT STDMETHODCALLTYPE EnableBackgroundColor(long flag) override;
  HRESULT STDMETHODCALLTYPE SetChannel(const char* channel) override;
  HRESULT STDMETHODCALLTYPE GetKnownVideoSize(SIZE* size) override;
  HRESULT STDMETHODCALLTYPE SetVideoVisible(long flag) override;
  HRESULT STDMETHODCALLTYPE GetVideoVisible(long* flag) override;
  HRESULT STDMETHODCALLTYPE ForwardPoint(POINT point) override;
  HRESULT STDMETHODCALLTYPE SetName(const char* name) override;
  HRESULT STDMETHODCALLTYPE SetSiteWatcher(IUnknown* watcher) override;

  // ISiteReadyNotifications: E_FAIL for another site than this window's.
  HRESULT STDMETHODCALLTYPE SiteReady(IUnknown* site) override;
  HRESULT STDMETHODCALLTYPE SiteGone(IUnknown* site) override;
  HRESULT STDMETHODCALLTYPE SizeReset(IUnknown* site) override;

  // ISitePassThrough: the site's own pass-through; E_FAIL without a site.
  HRESULT STDMETHODCALLTYPE PassThrough(LONG_PTR argument) override;

  // IFrameNotifications
  HRESULT STDMETHODCALLTYPE FirstFrame(long flag) override;

  // IPlayerNotifications
  HRESULT STDMETHODCALLTYPE StateChanged(LONG_PTR, long state) override;
  HRESULT STDMETHODCALLTYPE PlayerEvent(LONG_PTR, unsigned short code) override;
  HRESULT STDMETHODCALLTYPE PresentationBegins() override;

  // IVideoWindowTarget (the video-window actor)
  HRESULT STDMETHODCALLTYPE SetTargetSize(long width, long height) override;
  HRESULT STDMETHODCALLTYPE GetVideoRect(long* left, long* top, long* right, long* bottom) override;

  // ISiteUser (the site)
  HRESULT STDMETHODCALLTYPE Attached(IUnknown* site) override;
  HRESULT STDMETHODCALLTYPE Detached() override;
  HRESULT STDMETHODCALLTYPE GetPosition(LONG_PTR, LONG_PTR, POINT* position) override;
  HRESULT STDMETHODCALLTYPE SizeChanging(LONG_PTR, LONG_PTR, SIZE* size) override;
  using VisualComponent::GetPosition;

  // IVideoSiteHandBack: E_FAIL without a site.
  HRESULT STDMETHODCALLTYPE HandBack(HWND* window, SIZE* videoSize, double* zoom, long* flag,
                                     IUnknown** site) override;

  // IDispatchCallback: the placement of a pending move, of which there is
  // never one.
  HRESULT STDMETHODCALLTYPE Run() override { return S_OK; }

  // IMouseInput: to the player's context-menu handler, with this window.
  HRESULT STDMETHODCALLTYPE HitTest(POINT point) override;
  HRESULT STDMETHODCALLTYPE OnButtonDown(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnButtonUp(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseEnter(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseLeave(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseMove(const MouseEvent* event) override;

  // IPopupOwner: through the child layout.
  HRESULT STDMETHODCALLTYPE GetMenuContainer(IComponentContainer** out) override;
  HRESULT STDMETHODCALLTYPE OpenMenuAt(POINT point, BOOL context) override;

  // What tests read of the state.
  SIZE DisplaySize() const { return displaySize_; }
  POINT VideoPosition() const { return videoPos_; }
  bool HasSite() const { return site_.IsSet(); }
  double Zoom() const { return zoom_; }

 private:
  // No host window for the site, and no video size known yet.
  static constexpr HRESULT kNoHostWindow = 0x80040009;

  // VideoSiteListener::Painter
  void PaintSite(IUnknown* surface) override;
  IUnknown* PainterIdentity() override { return Identity(); }

  void ReadPlayer(IKSOXmlElement* element);
  void BindPlayer(REFGUID kind, const char* name, IKSOXmlElement* element);
  HRESULT AttachSite();
  HRESULT DetachSite();
  HRESULT TakeOverHeldSite();
  void RunLayout();
  void PlaceSiteWindow(bool moved, bool resized);
  void RecordVideoSize(SIZE size, bool applyZoom);
  void ApplyVisibility();
  void SetPlayingMode(long flag);
  void SwitchSiteSetting(long on);
  void RequestLayoutSize(SIZE size);
  HRESULT SetSiteProperty(const char* name, const char* text);
  void WithdrawFromPlayer();
  void ReleaseListener();
  bool IsOwnSite(IUnknown* site) const;
  void PaintBorder(IDrawingSurface* surface);
  template <class Face>
  InterfacePtr<Face> SiteFace() const {
    return FaceOf<Face>(site_.Get());
  }
  HRESULT ToHandler(HRESULT (STDMETHODCALLTYPE IContextMenuHandler::*call)(IUnknown*, const MouseEvent*),
                    const MouseEvent* event);

  InterfacePtr<IPlayerView> player_;
  InterfacePtr<IContextMenuHandler> playerHandler_;
  InterfacePtr<IDisplaySite> site_;
  InterfacePtr<VideoSiteListener> listener_;
  InterfacePtr<IUnknown> siteWatcher_;
  InterfacePtr<IDrawingService> drawing_;
  InterfacePtr<IComponentContainer> children_;
  InterfacePtr<IUnknown> serviceListener_;
  DynamicLayoutManager childLayout_;
  HWND hostWindow_ = nullptr;

  std::string name_;
  std::string channel_;
  std::string background_;
  std::string savedBackground_;
  std::string videoBackground_;  // nothing sets it: the video is shown over an empty background
  COLORREF bgColor_ = 0;
  bool bgColorOn_ = false;
  long borderSize_ = 0;
  long displayMode_ = 3;
  double zoom_ = 1.0;
  double requestedZoom_ = 1.0;
  SIZE videoSize_{};
  double aspect_ = 0.0;
  bool sizeKnown_ = false;
  SIZE displaySize_{};
  SIZE targetSize_{};
  POINT videoPos_{};
  POINT hostPos_{};
  SIZE siteSize_{};
  BOOL embedded_ = FALSE;

  bool shown_ = false;
  bool visibleRequest_ = false;
  bool siteUserAttached_ = false;
  bool siteAttached_ = false;
  bool sitePlaced_ = false;
  bool running_ = false;
  bool playingMode_ = false;
  bool transitionWait_ = false;
  bool showing_ = false;
  bool firstFrameSeen_ = false;
  bool backgroundSwitched_ = false;
};
