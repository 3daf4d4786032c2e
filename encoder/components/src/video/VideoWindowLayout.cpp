/*
 * Works out where the video lies in the component and keeps the site, its window, the player and
 * the zoom in step. Changes of bounds, target or display mode lead to RunLayout, which fits
 * targetSize_ into the area inside the border. displaySize_ holds the latest wanted or fitted
 * size, and siteSize_ the size last sent to the site. Sizes reported by the site enter through
 * SizeChanging and RecordVideoSize.
 */
#include "eqcomponents/VideoWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/com/FaceOf.h"
#include "core/windows/HostWindow.h"

namespace {

constexpr UINT kMoveOnly = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
constexpr UINT kMoveAndSize = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

bool operator!=(SIZE a, SIZE b) { return a.cx != b.cx || a.cy != b.cy; }
bool operator!=(POINT a, POINT b) { return a.x != b.x || a.y != b.y; }

}  // namespace

// A target with a zero side means no target, so the whole area is used. A target that fits is not
// enlarged; a larger one shrinks and keeps its shape. 1280x720 in 640x480 gives 640x360, and
// 480x960 gives 240x480.
SIZE VideoWindow::FitVideo(SIZE target, SIZE available) {
  if (target.cx == 0 || target.cy == 0) return available;
  if (target.cx <= available.cx && target.cy <= available.cy) return target;
  const double targetShape = static_cast<double>(target.cx) / target.cy;
  // An area without height counts as infinitely wide, which avoids a division by zero and yields a
  // 0x0 result.
  const double areaShape = available.cy > 0 ? static_cast<double>(available.cx) / available.cy : HUGE_VAL;
  if (targetShape >= areaShape) {
    const long height = static_cast<long>(available.cx / targetShape + 0.5);
    return {available.cx, std::min(height, available.cy)};
  }
  const long width = static_cast<long>(available.cy * targetShape + 0.5);
  return {std::min(width, available.cx), available.cy};
}

// --- Layout ---

void VideoWindow::RunLayout() {
  if (!site_.IsSet()) return;
  SIZE own{};
  VisualComponent::GetSize(&own);
  // Clamped so that a component smaller than its borders has an empty area, not a negative one.
  const SIZE available{std::max(0L, own.cx - 2 * borderSize_), std::max(0L, own.cy - 2 * borderSize_)};
  const SIZE video = FitVideo(targetSize_, available);
  // Centres the video: a 320x240 component with border 2 has 316x236 available, so a 200x100 video
  // lands at 60, 70.
  const POINT position{borderSize_ + (available.cx - video.cx) / 2, borderSize_ + (available.cy - video.cy) / 2};
  // Compared with siteSize_, because other methods change displaySize_ before calling here.
  const bool sizeChanged = video != siteSize_;
  displaySize_ = video;
  POINT hostPosition = position;
  POINT origin{};
  // The component's screen origin is converted to the host window's client coordinates, in which
  // the site window is placed. If that fails, the position inside the component is used.
  if (hostWindow_ && SUCCEEDED(GetComponentScreenOrigin(Identity(), &origin)) && ScreenToClient(hostWindow_, &origin)) {
    hostPosition = {origin.x + position.x, origin.y + position.y};
  }
  // The site window lies in the host window: a component that moves in it
  // moves the video even where its place inside the component stays.
  const bool posChanged = position != videoPos_ || hostPosition != hostPos_;
  videoPos_ = position;
  // The setting goes to 0 before the site is moved or sized and to 1 once that is done.
  if (sizeChanged || posChanged) SwitchSiteSetting(0);
  // PlaceSiteWindow reads hostPos_ and displaySize_, so both must be up to date before the call.
  hostPos_ = hostPosition;
  // A new site's window is placed and sized by the first layout, whatever
  // changed: it was made before there was a rectangle to give it.
  PlaceSiteWindow(posChanged || !sitePlaced_, sizeChanged || !sitePlaced_);
  // PlaceSiteWindow does nothing while shown_ is set, so the first placement stays due until a
  // layout runs without it.
  if (!shown_) sitePlaced_ = true;
  if (listener_.IsSet()) listener_->Target()->SetSize(video.cx, video.cy);
  if (sizeChanged) {
    siteSize_ = video;
    site_->SetSize(video.cx, video.cy);
    if (player_.IsSet()) player_->SetDisplaySize(video.cx, video.cy);
    // A zero side would make the ratio useless or divide by zero, so the last zoom stays. A
    // 640x480 video shown at 320x240 has zoom 0.5.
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
  // This is only a request; a parent without ILayout is left alone.
  if (auto layout = FaceOf<ILayout>(parent.Get()); layout.IsSet()) layout->RequestChildSize(Identity(), size);
}

void VideoWindow::RecordVideoSize(SIZE size, bool applyZoom) {
  // The first size with two nonzero sides becomes the video's own and stays so until sizeKnown_ is
  // cleared. Later sizes can change displaySize_ but not videoSize_ or aspect_.
  if (size.cx != 0 && size.cy != 0 && !sizeKnown_) {
    sizeKnown_ = true;
    aspect_ = static_cast<double>(size.cx) / size.cy;
    videoSize_ = size;
    if (applyZoom) {
      // At zoom 1.5 a 320x240 video asks for 480x360; fractions are cut off.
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
  // Until a site user is attached and the size is known, the zoom is only stored.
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

// --- The site's size and the actor's target ---

HRESULT VideoWindow::SizeChanging(LONG_PTR, LONG_PTR, SIZE* size) {
  if (!size) return E_INVALIDARG;
  // If the display's check returns 0 while the video counts as shown, both the state and the
  // request are dropped, so ApplyVisibility will not show it again unasked.
  if (auto display = SiteFace<IVideoDisplay>(); display.IsSet() && running_ && shown_ && display->CheckVideo() == 0) {
    shown_ = false;
    visibleRequest_ = false;
  }
  // ApplyVisibility is inside ShowVideo here; the proposed size is accepted without a layout.
  if (showing_) return S_OK;
  // Cleared before the layout, since PlaceSiteWindow leaves the window alone while it is set.
  shown_ = false;
  if (!embedded_) displaySize_ = *size;
  RecordVideoSize(*size, !embedded_);
  // The layout replaces displaySize_ with the fitted size, which then goes back to the caller
  // through size.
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
  // Combines the last host position with the size last sent to the site: 10, 20 and 316x236 give
  // right 326 and bottom 256. Null outputs are skipped.
  if (left) *left = hostPos_.x;
  if (top) *top = hostPos_.y;
  if (right) *right = hostPos_.x + siteSize_.cx;
  if (bottom) *bottom = hostPos_.y + siteSize_.cy;
  return S_OK;
}
