#pragma once
// "toasterwindow": an actor of a top-level window that turns it into a
// notification. The window is built hidden and not draggable, slides into
// view at a corner (or the centre) of the primary monitor's work area in
// timed steps, stays for the auto-close delay, and slides out again before it
// closes. While the window's toggle with the role "toasterholder" is on, the
// toaster stays open; a close request slides it out first.
//
// Attributes: "numopensteps" (default 6, at least 1), "openstepinterval"
// (milliseconds, default 20), "autoclosedelay" (seconds, default 10, below 0
// counts as 0), "leftrightscreenoffset", "topbottomscreenoffset" (pixels,
// default 0), "openlocation" ("bottomleft", "topleft", "bottomright",
// "topright", "center"; default "bottomright"), "opentransition" ("up",
// "down", "left", "right"; by default up at the bottom, down elsewhere).
#include <vector>

#include "excomponents/toaster/ToasterSteps.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/Events.h"
#include "interfaces/TimerService.h"
#include "startup/ActorBase.h"

class ToasterWindow final : public ActorWith<IWindowCreationHook, ITimerSink, IToggleListener, IWindowListener> {
 public:
  enum Phase : long { kIdle = 0, kOpening = 1, kOpen = 2, kClosing = 3, kClosed = 4 };

  // IWindowCreationHook: `element` is the toaster's own element inside the
  // window element's "actors".
  HRESULT STDMETHODCALLTYPE Prepare(IUnknown* window, IKSOXmlElement* element) override;
  // IActor
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* window, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* window) override;
  // ITimerSink
  HRESULT STDMETHODCALLTYPE Stopped(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RunEnded(IUnknown* timer) override;
  HRESULT STDMETHODCALLTYPE Started(IUnknown* timer) override;
  HRESULT STDMETHODCALLTYPE Tick(IUnknown* timer) override;
  // IToggleListener: the holder.
  HRESULT STDMETHODCALLTYPE StateChanged(IToggleState* sender, long state) override;
  // IWindowListener: only the close query acts.
  HRESULT STDMETHODCALLTYPE WindowActivated(IUnknown*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowShowStateChanged(IUnknown*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowCloseQuery(IUnknown* window, long* proceed) override;

  long CurrentPhase() const { return phase_; }
  const std::vector<ToasterStep>& Steps() const { return steps_; }

 private:
  void ReadSettings(IKSOXmlElement* element);
  HRESULT MakeTimer();
  void DropTimer();
  bool IsOwnTimer(IUnknown* timer) const;
  // Places the start point and fills the steps, then shows the first one.
  HRESULT BeginOpening();
  HRESULT StartClosing();
  void ApplyStarted();

  InterfacePtr<IOstrelComponent> window_;
  InterfacePtr<IToggleState> holder_;
  InterfacePtr<ITimerService> timer_;
  long transition_ = kUp;
  long location_ = kBottomRight;
  long phase_ = kIdle;
  RECT workArea_{};
  SIZE windowSize_{-1, -1};
  BOOL visible_ = TRUE;
  long stepIndex_ = 0;
  std::vector<ToasterStep> steps_;
  bool held_ = false;
  long sideOffset_ = 0;
  long edgeOffset_ = 0;
  long stepCount_ = 6;
  long stepInterval_ = 20;
  long autoCloseDelay_ = 10;
};
