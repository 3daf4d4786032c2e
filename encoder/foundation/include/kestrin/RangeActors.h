/*
 * Three actors stand between a window manager and a range control: calls from the manager go down
 * to the control, and the control's events come back through the listener bases. ManagedActor
 * drives the shared life of an actor through the protected overrides, which name the client face,
 * take and drop the control and react to registration. The slider also joins the focus manager's
 * clients, which is how keys reach it. The control faces are kept in private pointers, so an
 * actor's operations depend on TakeControl having run and DropControl not yet.
 */
#pragma once
// Actors of range controls. SliderActor and ScrollbarActor tell their
// manager of tracking and value changes; the slider also takes arrow and page
// keys while it holds the focus and its manager allows them, keeping the
// value within -12..12 with a beep. DoubleScrollerActor serves a paired
// scroller from outside the system. All three count their attachments and
// log their registration.
#include <string>

#include "interfaces/Component.h"
#include "interfaces/ControlState.h"
#include "interfaces/Events.h"
#include "interfaces/FocusManager.h"
#include "interfaces/Input.h"
#include "interfaces/RangeControl.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/ManagedActor.h"

// The three thumb and value events come from IScrollListener, the two focus events from
// IFocusListener, and FocusChanged, Key and Activated from IFocusManagerClient.
class SliderActor final
    : public ManagedActor<IKestrinSliderActor, IScrollListener, IFocusListener, IFocusManagerClient> {
 public:
  // The framework's key codes of the steps.
  static constexpr ULONG kKeyUp = 0x1000002;
  static constexpr ULONG kKeyDown = 0x1000004;
  static constexpr ULONG kKeyPageUp = 0x1000005;
  static constexpr ULONG kKeyPageDown = 0x1000006;
  // One bound serves both ends, as -kLimit and kLimit. It is a compile-time constant for the key
  // steps, so SetRange does not move it: after SetRange(-6, 6) it is still 12.
  static constexpr double kLimit = 12.0;

  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  HRESULT STDMETHODCALLTYPE Enable(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE Show(ULONG flag) override;
  HRESULT STDMETHODCALLTYPE SetRange(double minimum, double maximum) override;
  HRESULT STDMETHODCALLTYPE GetRange(double* minimum, double* maximum) override;
  HRESULT STDMETHODCALLTYPE SetValue(double value) override;
  double STDMETHODCALLTYPE GetValue() override;

  HRESULT STDMETHODCALLTYPE ThumbDragStarted(IValueControl*) override;
  HRESULT STDMETHODCALLTYPE ValueChanged(IValueControl*, double value) override;
  HRESULT STDMETHODCALLTYPE ThumbDragEnded(IValueControl*) override;
  HRESULT STDMETHODCALLTYPE FocusGained(IFocusable*) override;
  HRESULT STDMETHODCALLTYPE FocusLost(IFocusable*) override;

  // S_FALSE marks the notice as not consumed, as it does for Key. It is a success code, so a
  // caller has to compare with S_OK; SUCCEEDED cannot tell the two answers apart.
  HRESULT STDMETHODCALLTYPE FocusChanged(long) override { return S_FALSE; }
  // S_OK for a step taken; other keys, or keys while not allowed, pass on (S_FALSE).
  HRESULT STDMETHODCALLTYPE Key(ULONG code) override;
  HRESULT STDMETHODCALLTYPE Activated(long) override { return S_FALSE; }

 protected:
  REFIID ClientId() const override { return IID_IKestrinSliderActorClient; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement*) override;
  void DropControl() override;
  bool CountsAttachments() const override { return true; }
  void OnRegistered(IKSOXmlElement* element) override;

 private:
  // The interface named here and the id ClientId returns must stay a pair, since the manager's
  // client is asked for by that id and called through this type.
  IKestrinSliderActorClient* Client() const { return ManagerClient<IKestrinSliderActorClient>(); }

  InterfacePtr<IValueControl> value_;
  InterfacePtr<IOstrelComponent> component_;
  InterfacePtr<IFocusManager> focusManager_;
  // One of the two conditions for taking a key, the other being the manager's permission. It
  // starts false, so no key counts as a step until the slider is known to have the focus.
  bool focused_ = false;
};

// It has no focus bases, so unlike the slider it receives no keys. IValueListener adds the line
// and page steps to the thumb and value events.
class ScrollbarActor final : public ManagedActor<IKestrinScrollbarActor, IScrollListener, IValueListener> {
 public:
  HRESULT STDMETHODCALLTYPE SetRange(double minimum, double maximum) override;
  HRESULT STDMETHODCALLTYPE GetRange(double* minimum, double* maximum) override;
  HRESULT STDMETHODCALLTYPE SetValue(double value) override;
  double STDMETHODCALLTYPE GetValue() override;
  HRESULT STDMETHODCALLTYPE SetEnabled(ULONG flag) override;
  double STDMETHODCALLTYPE GetIncrement() override;
  HRESULT STDMETHODCALLTYPE SetIncrement(double increment) override;
  double STDMETHODCALLTYPE GetPageIncrement() override;
  HRESULT STDMETHODCALLTYPE SetPageIncrement(double increment) override;

  HRESULT STDMETHODCALLTYPE ThumbDragStarted(IValueControl*) override;
  HRESULT STDMETHODCALLTYPE ValueChanged(IValueControl*, double value) override;
  HRESULT STDMETHODCALLTYPE ThumbDragEnded(IValueControl*) override;
  HRESULT STDMETHODCALLTYPE SteppedLineDown(IUnknown*) override;
  HRESULT STDMETHODCALLTYPE SteppedLineUp(IUnknown*) override;
  HRESULT STDMETHODCALLTYPE SteppedPageDown(IUnknown*) override;
  HRESULT STDMETHODCALLTYPE SteppedPageUp(IUnknown*) override;

 protected:
  REFIID ClientId() const override { return IID_IKestrinScrollbarActorClient; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement*) override;
  void DropControl() override;
  bool CountsAttachments() const override { return true; }
  void OnRegistered(IKSOXmlElement* element) override;

 private:
  // Paired with ClientId in the same way as the slider's: change both together.
  IKestrinScrollbarActorClient* Client() const { return ManagerClient<IKestrinScrollbarActorClient>(); }

  InterfacePtr<IValueControl> value_;
  InterfacePtr<IOstrelComponent> component_;
  InterfacePtr<IRangeControl> range_;
};

class DoubleScrollerActor final : public ManagedActor<IKestrinDoubleScrollerActor, IDoubleScrollerListener> {
 public:
  // Succeeds without touching the scroller, so the answer is S_OK even while none is held.
  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  // The getters return a plain number and have no way to report failure: 0 means either a value of
  // 0 or no scroller.
  long STDMETHODCALLTYPE GetValue1() override { return scroller_.IsSet() ? scroller_->GetValue1() : 0; }
  long STDMETHODCALLTYPE GetValue2() override { return scroller_.IsSet() ? scroller_->GetValue2() : 0; }
  long STDMETHODCALLTYPE GetValue3() override { return scroller_.IsSet() ? scroller_->GetValue3() : 0; }
  long STDMETHODCALLTYPE GetValue4() override { return scroller_.IsSet() ? scroller_->GetValue4() : 0; }
  // Setters can report the missing scroller. With none held, SetValues(3, 7) returns E_FAIL,
  // stores nothing for later, and GetValue1 still gives 0.
  HRESULT STDMETHODCALLTYPE SetValue1(long value) override {
    return scroller_.IsSet() ? scroller_->SetValue1(value) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE SetValue2(long value) override {
    return scroller_.IsSet() ? scroller_->SetValue2(value) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE SetValues(long first, long second) override {
    return scroller_.IsSet() ? scroller_->SetValues(first, second) : E_FAIL;
  }

  // The event carries no values, so whoever reacts to it has to read them from the scroller, as
  // GetValue1 to GetValue4 do.
  HRESULT STDMETHODCALLTYPE ScrollerChanged() override;

 protected:
  REFIID ClientId() const override { return IID_IKestrinDoubleScrollerActorClient; }
  // Hands the scroller this actor.
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement*) override;
  // Takes this actor back from the scroller, which would otherwise go on
  // calling an actor that may be gone.
  void DropControl() override;
  bool CountsAttachments() const override { return true; }
  void OnRegistered(IKSOXmlElement* element) override;

 private:
  // Empty is an expected state: the getters and setters above test it on each call before calling
  // through it, and a new one that forwards needs the same test.
  InterfacePtr<IDoubleScroller> scroller_;
};
