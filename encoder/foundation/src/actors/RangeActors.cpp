/*
 * Adapts slider, scrollbar and double scroller controls to the managers that use them. TakeControl
 * queries a control for the interfaces an actor needs and DropControl gives them up; in between,
 * the setters and getters pass through to the control, and control events go to the manager's
 * client with the actor's role. With no client the events return S_OK. The slider also joins a
 * focus manager, so that Key can step its value while it has the focus.
 */
#include "kestrin/RangeActors.h"

#include "TakeRequired.h"
#include "foundation/LogBinding.h"
#include "kestrin/Beep.h"
#include "kestrin/TextActors.h"

namespace {

// The registration line: "<what> <role> with <manager> manager".
void LogRegistration(const char* file, int line, const char* format, const char* role, IKSOXmlElement* element) {
  // The name stays empty if the attribute cannot be read, and the line is logged all the same. The
  // format must take the role first and the manager second, both as %s.
  std::string manager;
  ReadElementText(element, "manager", &manager);
  SetLogLocation(file, line);
  LogMessage(kLogDiagnostic1, kLogAreaEncoderUI, format, role, manager.c_str());
}
}  // namespace

// --- SliderActor

HRESULT SliderActor::TakeControl(IUnknown* control, IKSOXmlElement*) {
  HRESULT hr = TakeRequired(control, IID_IValueControl, &value_);
  if (SUCCEEDED(hr)) hr = TakeRequired(control, IID_IOstrelComponentEx, &component_);
  // If the second query fails, the value interface already taken is given up too, so the slider
  // holds both interfaces or neither.
  if (FAILED(hr)) DropControl();
  return hr;
}

void SliderActor::DropControl() {
  value_.Release();
  component_.Release();
}

void SliderActor::OnRegistered(IKSOXmlElement* element) {
  // The result is kept because StopListening needs it to take this client off again.
  focusManager_ = AddFocusClient(Context(), this);
  LogRegistration("EQSliderActor", 156, "Registering slider actor %s with %s manager", Role(), element);
}

HRESULT SliderActor::StopListening(IUnknown* control) {
  // The base call has to come first, because Manager() is tested after it: the slider leaves the
  // focus manager only when no manager is held any more.
  const HRESULT hr = ManagedActor::StopListening(control);
  if (!Manager()) RemoveFocusClient(focusManager_, this);
  return hr;
}

HRESULT SliderActor::Enable(ULONG flag) {
  // Only the low byte of the flag counts: 1 enables, but 0x100 disables.
  if (component_.IsSet()) component_->SetEnabled(static_cast<BYTE>(flag) != 0);
  return S_OK;
}

HRESULT SliderActor::Show(ULONG flag) {
  // Tests the low byte only, as Enable does.
  if (component_.IsSet()) component_->SetVisible(static_cast<BYTE>(flag) != 0);
  return S_OK;
}

HRESULT SliderActor::SetRange(double minimum, double maximum) {
  return value_.IsSet() ? value_->SetRange(minimum, maximum) : E_FAIL;
}

HRESULT SliderActor::GetRange(double* minimum, double* maximum) {
  return value_.IsSet() ? value_->GetRange(minimum, maximum) : E_FAIL;
}

HRESULT SliderActor::SetValue(double value) { return value_.IsSet() ? value_->SetValue(value) : E_FAIL; }
double SliderActor::GetValue() { return value_.IsSet() ? value_->GetValue() : 0.0; }

HRESULT SliderActor::ThumbDragStarted(IValueControl*) { return Client() ? Client()->TrackingStarted(Role()) : S_OK; }

HRESULT SliderActor::ValueChanged(IValueControl*, double value) {
  return Client() ? Client()->ValueChanged(value, Role()) : S_OK;
}

HRESULT SliderActor::ThumbDragEnded(IValueControl*) { return Client() ? Client()->TrackingEnded(Role()) : S_OK; }

HRESULT SliderActor::FocusGained(IFocusable*) {
  // Key ignores every code unless this is set.
  focused_ = true;
  return S_OK;
}

HRESULT SliderActor::FocusLost(IFocusable*) {
  focused_ = false;
  return S_OK;
}

HRESULT SliderActor::Key(ULONG code) {
  // S_FALSE tells the caller that the key was not used here. Besides the focus, the slider needs a
  // control and a manager whose window value is nonzero.
  if (!focused_ || !value_.IsSet() || !Manager() || Manager()->GetWindowValue() == 0) return S_FALSE;
  if (component_.IsSet() && !component_->IsEffectivelyEnabled()) return S_FALSE;
  // The small step is the single-precision 0.1, widened.
  const double smallStep = static_cast<double>(0.1f);
  double step = 0.0;
  switch (code) {
    case kKeyUp: step = smallStep; break;
    case kKeyDown: step = -smallStep; break;
    case kKeyPageUp: step = 1.0; break;
    case kKeyPageDown: step = -1.0; break;
    default: return S_FALSE;
  }
  double value = value_->GetValue() + step;
  // A step past either limit is cut back to it and beeps. From kLimit - 0.05, kKeyUp overshoots by
  // about 0.05, so the value becomes kLimit; landing exactly on the limit makes no sound.
  if (value < -kLimit || value > kLimit) {
    value = value < 0 ? -kLimit : kLimit;
    ActorBeep(0);
  }
  value_->SetValue(value);
  return S_OK;
}

// --- ScrollbarActor

HRESULT ScrollbarActor::TakeControl(IUnknown* control, IKSOXmlElement*) {
  HRESULT hr = TakeRequired(control, IID_IValueControl, &value_);
  if (SUCCEEDED(hr)) hr = TakeRequired(control, IID_IOstrelComponentEx, &component_);
  if (SUCCEEDED(hr)) hr = TakeRequired(control, IID_IRangeControl, &range_);
  // The scrollbar needs all three interfaces; if one is missing, those already taken are released.
  if (FAILED(hr)) DropControl();
  return hr;
}

void ScrollbarActor::DropControl() {
  value_.Release();
  component_.Release();
  range_.Release();
}

void ScrollbarActor::OnRegistered(IKSOXmlElement* element) {
  LogRegistration("EQScrollbarActor", 154, "Registering scrollbar actor %s with %s manager", Role(), element);
}

HRESULT ScrollbarActor::SetRange(double minimum, double maximum) {
  return value_.IsSet() ? value_->SetRange(minimum, maximum) : E_FAIL;
}

HRESULT ScrollbarActor::GetRange(double* minimum, double* maximum) {
  return value_.IsSet() ? value_->GetRange(minimum, maximum) : E_FAIL;
}

HRESULT ScrollbarActor::SetValue(double value) { return value_.IsSet() ? value_->SetValue(value) : E_FAIL; }
double ScrollbarActor::GetValue() { return value_.IsSet() ? value_->GetValue() : 0.0; }

HRESULT ScrollbarActor::SetEnabled(ULONG flag) {
  // Unlike SliderActor::Enable, this reports a missing control as a failure and passes on the
  // whole flag, not just its low byte.
  if (!component_.IsSet()) return E_FAIL;
  component_->SetEnabled(static_cast<BOOL>(flag));
  return S_OK;
}

// A double cannot carry an error code, so 0.0 is returned when no control is held; the setter
// returns E_FAIL instead.
double ScrollbarActor::GetIncrement() { return range_.IsSet() ? range_->GetIncrement() : 0.0; }
HRESULT ScrollbarActor::SetIncrement(double increment) {
  return range_.IsSet() ? range_->SetIncrement(increment) : E_FAIL;
}
double ScrollbarActor::GetPageIncrement() { return range_.IsSet() ? range_->GetPageIncrement() : 0.0; }
HRESULT ScrollbarActor::SetPageIncrement(double increment) {
  return range_.IsSet() ? range_->SetPageIncrement(increment) : E_FAIL;
}

HRESULT ScrollbarActor::ThumbDragStarted(IValueControl*) {
  return Client() ? Client()->TrackingStarted(Role()) : S_OK;
}
HRESULT ScrollbarActor::ValueChanged(IValueControl*, double value) {
  return Client() ? Client()->ValueChanged(value, Role()) : S_OK;
}
HRESULT ScrollbarActor::ThumbDragEnded(IValueControl*) { return Client() ? Client()->TrackingEnded(Role()) : S_OK; }
// The four step events report only the role, whereas ValueChanged also passes the new value.
HRESULT ScrollbarActor::SteppedLineDown(IUnknown*) { return Client() ? Client()->LineDown(Role()) : S_OK; }
HRESULT ScrollbarActor::SteppedLineUp(IUnknown*) { return Client() ? Client()->LineUp(Role()) : S_OK; }
HRESULT ScrollbarActor::SteppedPageDown(IUnknown*) { return Client() ? Client()->PageDown(Role()) : S_OK; }
HRESULT ScrollbarActor::SteppedPageUp(IUnknown*) { return Client() ? Client()->PageUp(Role()) : S_OK; }

// --- DoubleScrollerActor

HRESULT DoubleScrollerActor::TakeControl(IUnknown* control, IKSOXmlElement*) {
  const HRESULT hr = TakeRequired(control, IID_IDoubleScroller, &scroller_);
  // The scroller is given a pointer back to this actor, which DropControl must clear again.
  if (SUCCEEDED(hr)) scroller_->SetActor(static_cast<AggregatableObject*>(this));
  return hr;
}

void DoubleScrollerActor::DropControl() {
  // Cleared before the release, since other references may keep the scroller alive and it would go
  // on pointing at this actor.
  if (scroller_.IsSet()) scroller_->SetActor(nullptr);
  scroller_.Release();
}

void DoubleScrollerActor::OnRegistered(IKSOXmlElement* element) {
  LogRegistration("EQDoubleScrollerActor", 170, "Registering double scroller actor %s with %s manager", Role(),
                  element);
}

HRESULT DoubleScrollerActor::ScrollerChanged() {
  // This actor asks for its own client interface, and the result may be null.
  auto* client = ManagerClient<IKestrinDoubleScrollerActorClient>();
  return client ? client->ScrollerChanged(Role()) : S_OK;
}
