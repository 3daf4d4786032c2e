#pragma once
// "scrollbar": a decrement arrow, a track and an increment arrow, built at
// Configure as a "pushbutton", a "slider" and a "pushbutton" from attributes
// copied off the scroll bar's own element, laid out along its axis. Holding
// an arrow steps the value by the increment, repeatedly; the track's events
// come out as the scroll bar's own. It draws nothing itself.
#include "controls/values/NotifierHookup.h"
#include "controls/common/TooltipComponent.h"
#include "core/components/ComponentFaces.h"
#include "core/containers/ChildArray.h"
#include "interfaces/ControlState.h"
#include "interfaces/Events.h"
#include "interfaces/RangeControl.h"

OSTREL_GUID(CLSID_ScrollBar, 0x4D65BEE0, 0x6C99, 0x11D4, 0x95, 0x18, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);

// Where the arrows sit.
enum ArrowPosition : long { kArrowsAtMinimum = 0, kArrowsAtMaximum = 1, kArrowsSplit = 2 };

struct ScrollBarParts {
  RECT decrement;
  RECT track;
  RECT increment;
};

// The parts' bounds inside `bounds`. Arrows longer together than the bar
// shrink in proportion.
ScrollBarParts LayOutScrollBar(const RECT& bounds, bool vertical, long arrows, SIZE increment, SIZE decrement);

class ScrollBar : public AddFaces<EventSourceFace<TooltipComponent>,
                                  IValueControl,
                                  IRangeControl,
                                  IButtonListener,
                                  INotifierListener,
                                  IScrollListener,
                                  IValueListener> {
 public:
  ScrollBar();

  // Its children's collection (the parts) answers IComponentContainer.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;

  // Fails when a required image attribute is missing (each is reported).
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;
  // 20 x 20, the track image's size, plus both arrows along the axis.
  HRESULT STDMETHODCALLTYPE GetPreferredSize(SIZE* size) override;
  void STDMETHODCALLTYPE OnSized() override { LayOut(); }
  void STDMETHODCALLTYPE OnEffectiveEnabledChanged(BOOL enabled) override;

  // IValueControl: the track's; E_FAIL without one.
  HRESULT STDMETHODCALLTYPE SetRange(double minimum, double maximum) override;
  HRESULT STDMETHODCALLTYPE GetRange(double* minimum, double* maximum) override;
  HRESULT STDMETHODCALLTYPE SetValue(double value) override;
  double STDMETHODCALLTYPE GetValue() override;

  // IRangeControl: negative steps are E_INVALIDARG.
  double STDMETHODCALLTYPE GetIncrement() override { return increment_; }
  HRESULT STDMETHODCALLTYPE SetIncrement(double increment) override;
  double STDMETHODCALLTYPE GetPageIncrement() override { return pageIncrement_; }
  HRESULT STDMETHODCALLTYPE SetPageIncrement(double increment) override;

  // IButtonListener: an arrow held steps now and on every notifier tick.
  HRESULT STDMETHODCALLTYPE ButtonPressed(IUnknown* sender) override;
  HRESULT STDMETHODCALLTYPE ButtonReleased(IUnknown* sender) override;

  // INotifierListener
  HRESULT STDMETHODCALLTYPE NotifierStopped(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE NotifierRunEnded(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE NotifierTick(IUnknown*) override;

  // The track's events, passed on with the scroll bar as their source.
  HRESULT STDMETHODCALLTYPE ThumbDragStarted(IValueControl* sender) override;
  HRESULT STDMETHODCALLTYPE ValueChanged(IValueControl* sender, double value) override;
  HRESULT STDMETHODCALLTYPE ThumbDragEnded(IValueControl* sender) override;
  HRESULT STDMETHODCALLTYPE SteppedLineDown(IUnknown* sender) override;
  HRESULT STDMETHODCALLTYPE SteppedLineUp(IUnknown* sender) override;
  HRESULT STDMETHODCALLTYPE SteppedPageDown(IUnknown* sender) override;
  HRESULT STDMETHODCALLTYPE SteppedPageUp(IUnknown* sender) override;

  IUnknown* DecrementArrow() const { return decrementArrow_.Get(); }
  IUnknown* IncrementArrow() const { return incrementArrow_.Get(); }
  IUnknown* Track() const { return track_.Get(); }

 private:
  HRESULT BuildParts(IKSOXmlElement* element);
  HRESULT BuildArrow(IKSOXmlElement* element, const char* prefix, InterfacePtr<IUnknown>* arrow);
  HRESULT BuildTrack(IKSOXmlElement* element);
  HRESULT BuildPart(IKSOXmlElement* part, InterfacePtr<IUnknown>* built);
  void ReleaseParts();
  void LayOut();
  void UpdateEnabling();
  // One arrow step: the track's value moved by the increment.
  void Step();

  ChildArray children_;
  InterfacePtr<IUnknown> decrementArrow_;
  InterfacePtr<IUnknown> incrementArrow_;
  InterfacePtr<IUnknown> track_;
  InterfacePtr<IUnknown> listener_;  // the scroll bar's stand-in with its parts
  IUnknown* heldArrow_ = nullptr;    // one of the two arrows, or null
  NotifierHookup notifier_;
  bool vertical_ = false;
  long arrows_ = kArrowsSplit;
  double pageIncrement_ = 10.0;
  double increment_ = 1.0;
  SIZE incrementSize_{0, 0};
  SIZE decrementSize_{0, 0};
};
