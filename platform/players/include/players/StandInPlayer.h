#pragma once
// A named player of the stand-in engine. Its engine makes display sites
// ({00000D01}); sites added to it get site ready. Setting mode 3 runs it:
// its windows are asked to show the video ({0000371B}), hear the
// presentation begin, the transition start, state 3, the first frame and the
// transition end, and its sites show the moving test picture; modes 1, 4 and
// 5 stop it (state 2) and the sites show their background again. The player
// is its own sink: a sink host that hands it a still shows it at once, as a
// run that holds its one picture (state 4), and the player is stopped
// (mode 4); while its feed is a still, mode 3 shows the still again, and a
// live feed runs the player that held a still. The "crop" player also draws the cropping rectangle over
// its sites and lets the mouse draw it, reporting to its overlay client the
// drawn rectangle and an accepted drag end, and an unaccepted drag end after
// each edge its client moves.
// Mouse events its windows pass on are recorded.
#include <string>
#include <vector>

#include "players/DisplaySite.h"
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ContextMenuService.h"
#include "interfaces/PlayerFaces.h"
#include "interfaces/PreviewWindowFaces.h"

namespace players {

class StandInPlayer final
    : public MultiInterfaceObject<IPlayerSetup, IPlayerView, IContextMenuHandler, ISiteList, ISiteEvents,
                                  IKestrinPreviewWindow, IKVPreviewSink, IKestrinCropOverlay>,
      private SiteOwner {
 public:
  struct MouseCall {
    int slot;  // the handler's slot
    MouseEvent event;
  };

  void SetCropping(bool cropping) { cropping_ = cropping; }
  // A site the player's engine made.
  void SiteMade(DisplaySite* site);
  void SiteGone(DisplaySite* site) override;

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // IPlayerSetup: kept.
  HRESULT STDMETHODCALLTYPE Setup(REFGUID kind, IKSOObjectFactory*) override;

  // IPlayerView
  HRESULT STDMETHODCALLTYPE AddSink(REFIID kind, IUnknown* sink) override;
  HRESULT STDMETHODCALLTYPE RemoveSink(REFIID kind, IUnknown* sink) override;
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* identity) override;
  HRESULT STDMETHODCALLTYPE SetDisplaySize(long width, long height) override;

  // IContextMenuHandler: recorded.
  HRESULT STDMETHODCALLTYPE ButtonDown(IUnknown*, const MouseEvent* event) override { return Record(3, event); }
  HRESULT STDMETHODCALLTYPE ButtonUp(IUnknown*, const MouseEvent* event) override { return Record(4, event); }
  HRESULT STDMETHODCALLTYPE MouseMove(IUnknown*, const MouseEvent* event) override { return Record(5, event); }
  HRESULT STDMETHODCALLTYPE MouseEnter(IUnknown*, const MouseEvent* event) override { return Record(6, event); }
  HRESULT STDMETHODCALLTYPE MouseLeave(IUnknown*, const MouseEvent* event) override { return Record(7, event); }

  // ISiteList: an added site is ready at once.
  HRESULT STDMETHODCALLTYPE AddSite(IUnknown* site) override;
  HRESULT STDMETHODCALLTYPE RemoveSite(IUnknown* site) override;

  // ISiteEvents (the player's site watcher)
  HRESULT STDMETHODCALLTYPE WatchSite(IUnknown*) override;
  HRESULT STDMETHODCALLTYPE OnSiteEvent(long, LONG_PTR, IUnknown*) override { return S_OK; }

  // IKestrinPreviewWindow
  HRESULT STDMETHODCALLTYPE SetMode(long mode) override;
  HRESULT STDMETHODCALLTYPE GetMode(long* mode) override;
  HRESULT STDMETHODCALLTYPE GetSink(IUnknown** sink) override;

  // IKVPreviewSink: a live feed plays from the next run on.
  HRESULT STDMETHODCALLTYPE ShowPicture(long width, long height, long still) override;

  // IKestrinCropOverlay (the "crop" player only)
  HRESULT STDMETHODCALLTYPE SetTop(long top) override;
  HRESULT STDMETHODCALLTYPE SetLeft(long left) override;
  HRESULT STDMETHODCALLTYPE SetWidth(long width) override;
  HRESULT STDMETHODCALLTYPE SetHeight(long height) override;
  HRESULT STDMETHODCALLTYPE ShowRectangle(long show) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE SetClient(IUnknown* client) override;

  // What tests read.
  const std::vector<MouseCall>& MouseCalls() const { return mouse_; }
  const std::vector<InterfacePtr<DisplaySite>>& Sites() const { return added_; }
  // The sites made and not yet destroyed.
  size_t LiveSites() const { return made_.size(); }
  SIZE DisplaySize() const { return displaySize_; }
  const GUID& Kind() const { return kind_; }
  long Watched() const { return watched_; }
  RECT CropRectangle() const { return {left_, top_, left_ + width_, top_ + height_}; }
  bool RectangleShown() const { return rectangleShown_; }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  struct Sink {
    GUID kind;
    InterfacePtr<IUnknown> sink;
  };

  // SiteOwner
  void DrawOverlay(HDC dc, const RECT& client) override;
  bool OnMouse(UINT message, POINT point, const RECT& client) override;

  HRESULT Record(int slot, const MouseEvent* event);
  // The windows are told a presentation runs and show the video.
  void Present();
  void ShowStill();
  template <class Face, class Call>
  void Notify(REFIID kind, Call call);
  POINT ToSource(POINT point, const RECT& client) const;
  void RepaintSites();
  // Sets an edge of the cropping rectangle and shows it.
  HRESULT SetOverlayValue(long& field, long value);

  bool cropping_ = false;
  GUID kind_{};
  IUnknown* owner_ = nullptr;  // identity only, never called
  SIZE displaySize_{};
  long mode_ = kPreviewOff;
  bool stillFeed_ = false;     // the last sink host handed a still
  bool holdingStill_ = false;  // the sites show it
  long watched_ = 0;
  std::vector<Sink> sinks_;
  // Not held: the player lives as long as the host, and every window that
  // showed it would leave its site (and the site's picture) here for good.
  // A site leaves this list as it is destroyed.
  std::vector<DisplaySite*> made_;
  std::vector<InterfacePtr<DisplaySite>> added_;
  std::vector<MouseCall> mouse_;

  long left_ = 0;
  long top_ = 0;
  long width_ = 0;
  long height_ = 0;
  bool rectangleShown_ = false;
  bool dragging_ = false;
  POINT anchor_{};
  POINT current_{};
  InterfacePtr<IKestrinCropOverlayClient> client_;
};

}  // namespace players
