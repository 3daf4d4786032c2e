#pragma once
// A display site of the stand-in engine: a native child window that shows
// the background its user paints onto the site's surface, or, while video
// runs and is shown, the moving test picture every 40 ms, or one picture of
// it held (a still). It tells its user
// the video size when it takes it, keeps "name" and "channel" in its
// property list, and lets its player draw over the picture and take the
// mouse (the cropping overlay).
#include <vector>

#include "players/Picture.h"
#include "players/SiteEventTarget.h"
#include "players/SiteSurface.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/PlayerFaces.h"

namespace players {

// The stand-in's video size.
inline constexpr SIZE kVideoSize{320, 240};
inline constexpr UINT kFrameMilliseconds = 40;

class DisplaySite;

// What a site asks of the player that made it.
class SiteOwner {
 public:
  virtual void DrawOverlay(HDC dc, const RECT& client) = 0;
  // Mouse messages over the site window; true when taken.
  virtual bool OnMouse(UINT message, POINT point, const RECT& client) = 0;
  // The site is being destroyed: the owner forgets it.
  virtual void SiteGone(DisplaySite* site) = 0;

 protected:
  ~SiteOwner() = default;
};

class DisplaySite final
    : public MultiInterfaceObject<IDisplaySite, ISiteWindow, ISiteSetting, IVideoDisplay, ISitePassThrough> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  HRESULT STDMETHODCALLTYPE FinalConstruct() override;

  // ISiteWindow: the window is shown at once (the user places it).
  HRESULT STDMETHODCALLTYPE CreateSiteWindow(DWORD style, HWND parent) override;
  HRESULT STDMETHODCALLTYPE CloseSiteWindow() override;

  // IDisplaySite
  HRESULT STDMETHODCALLTYPE TakeUser(IUnknown* user) override;
  HRESULT STDMETHODCALLTYPE DropUser() override;
  HRESULT STDMETHODCALLTYPE GetSize(SIZE* size) override;
  HRESULT STDMETHODCALLTYPE SetSize(long width, long height) override;
  HRESULT STDMETHODCALLTYPE GetEventTarget(IUnknown** target) override;
  HRESULT STDMETHODCALLTYPE DetachEventTarget() override;
  HRESULT STDMETHODCALLTYPE GetWindowHandle(HWND* window) override;
  HRESULT STDMETHODCALLTYPE SetWatcher(IUnknown* watcher) override;

  // ISiteSetting
  HRESULT STDMETHODCALLTYPE Switch(long on) override;
  HRESULT STDMETHODCALLTYPE Reset() override { return S_OK; }

  // IVideoDisplay
  HRESULT STDMETHODCALLTYPE ShowVideo() override;
  HRESULT STDMETHODCALLTYPE HideVideo() override;
  long STDMETHODCALLTYPE CheckVideo() override { return videoShown_ ? 1 : 0; }

  // ISitePassThrough: kept.
  HRESULT STDMETHODCALLTYPE PassThrough(LONG_PTR argument) override;

  void SetOwner(SiteOwner* owner) { owner_ = owner; }
  // Frames run from the next tick on; stopping shows the background again.
  void StartFrames();
  void StopFrames();
  // The current picture stays while the video is shown.
  void HoldPicture();

  HWND Window() const { return window_; }
  SiteEventTarget* Target() const { return target_.Get(); }
  bool VideoShown() const { return videoShown_; }
  bool Running() const { return running_; }
  bool Held() const { return held_; }
  unsigned FrameCount() const { return frame_; }
  long Setting() const { return setting_; }
  int SizeCalls() const { return sizeCalls_; }
  const std::vector<LONG_PTR>& PassedThrough() const { return passed_; }
  const Picture& Background() const { return surface_->Background(); }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  void Repaint();

  HWND window_ = nullptr;
  SiteOwner* owner_ = nullptr;  // the player outlives its sites' use of it
  InterfacePtr<ISiteUser> user_;
  InterfacePtr<IKSOPropertyList> properties_;
  InterfacePtr<SiteEventTarget> target_;
  InterfacePtr<SiteSurface> surface_;
  InterfacePtr<IUnknown> watcher_;
  SIZE size_{};
  int sizeCalls_ = 0;
  long setting_ = 1;
  bool videoShown_ = false;
  bool running_ = false;
  bool held_ = false;
  unsigned frame_ = 0;
  std::vector<LONG_PTR> passed_;
};

}  // namespace players
