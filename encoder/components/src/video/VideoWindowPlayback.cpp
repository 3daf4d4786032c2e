/*
 * Turns the player's notifications into playing mode, background and visibility.
 * PresentationBegins opens a wait in which PlayerEvent handles the transition's start and end.
 * StateChanged updates the mode and running_, and ApplyVisibility then shows, checks or hides the
 * video.
 */
#include "eqcomponents/VideoWindow.h"

#include "core/components/SiteLookups.h"
#include "interfaces/Buffer.h"

// --- The player's notifications ---

HRESULT VideoWindow::FirstFrame(long flag) {
  // Only the first frame swaps the backgrounds; a second swap would save videoBackground_ over the
  // original.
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
  // Set before ApplyVisibility, which reads it.
  running_ = state >= kPlayerRunning && state <= kPlayerLastRunningState;
  ApplyVisibility();
  return S_OK;
}

HRESULT VideoWindow::PresentationBegins() {
  transitionWait_ = true;
  // Forgetting the size lets RecordVideoSize accept the new presentation's.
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
      // sizeof includes the terminator, so 9 bytes are stored.
      type->Set(reinterpret_cast<const BYTE*>(kIrisWipe), sizeof kIrisWipe);
      settings->SetPropertyCString("type", type.Get());
      // Only a started transition is marked pending; SetPlayingMode clears the mark when playing
      // begins.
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
    // ShowVideo may call back into SizeChanging, which would clear shown_ and run a layout; this
    // flag makes it return early.
    showing_ = true;
    if (SUCCEEDED(display->ShowVideo())) shown_ = true;
    showing_ = false;
  }
}
