/*
 * Turns keys, wheel turns, track presses and thumb drags into one clamped value, shown by two
 * child parts, a track and a thumb. The parts forward mouse input here, pixels become values by a
 * linear mapping between two insets and the range, and SetValue then moves the thumb and notifies
 * listeners. Configure must read images, range and orientation before it creates parts, computes
 * insets and places the parts, because those later steps use what was read. The notifier's ticks
 * repeat paging while the track is held and thumb snapping is off.
 */
#include "controls/values/Slider.h"

#include <algorithm>
#include <cstring>

#include "controls/values/RangeAttributes.h"
#include "core/attributes/AttributeValues.h"
#include "core/components/EventFunctors.h"
#include "core/util/LinearMapping.h"
#include "core/components/SiteLookups.h"
#include "interfaces/FocusManager.h"
#include "interfaces/HostServices.h"
#include "interfaces/ComponentContainer.h"

namespace {

constexpr long kLargestMaximum = 65525;
constexpr long kClampedMaximum = 65526;
constexpr long kWheelNotch = 120;

// The id of a required image; reported as an invalid value when missing.
long ReadRequiredImage(ComponentObject& component, IKSOXmlElement* element, const char* name) {
  // -1 stands for "no image" throughout the slider and its parts, so a missing or unreadable
  // attribute ends up as an image that is skipped.
  long id = -1;
  if (element->HasAttribute(name) != S_OK) {
    component.ReportInvalidValue(element, name);
    return -1;
  }
  return SUCCEEDED(component.ReadImageAttribute(element, name, &id)) ? id : -1;
}

}  // namespace

Slider::Slider() : children_(Identity()) {}

HRESULT Slider::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  // The container interface is answered by the children_ member, so callers that add or list
  // children work on it directly.
  if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(static_cast<IComponentContainer*>(&children_), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

// Ticks are cut off first so that none arrives while the parts are going, and the part pointers
// are cleared before the container drops its children.
void Slider::Shutdown() {
  notifier_.Disconnect();
  ReleaseParts();
  children_.RemoveAll();
  TooltipComponent::Shutdown();
}

HRESULT Slider::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  // Configuring a second time replaces the parts, so the earlier pair is detached before new ones
  // are made.
  ReleaseParts();
  AttributeReader reader = GetAttributeReader(element);
  BOOL focusable = TRUE;
  reader.ReadBool("focusable", &focusable, false);
  SetFocusable(focusable != FALSE);
  ReadImages(element);
  ReadEnabledTooltips(element);
  HRESULT hr = TooltipComponent::Configure(element);
  if (FAILED(hr)) return hr;

  ReadRange(element);
  // Starting from the current increment means a missing attribute leaves it unchanged.
  double page = pageIncrement_;
  if (element->HasAttribute("pageincrement") == S_OK && FAILED(element->GetAttributeDouble("pageincrement", &page))) {
    ReportInvalidValue(element, "pageincrement");
  }
  pageIncrement_ = page;
  BOOL snap = TRUE;
  reader.ReadBool("_vyn_snapthumbtomouse", &snap, false);
  snapThumbToMouse_ = snap != FALSE;
  ReadOrientation(element);
  hitTestByPixels_ = reader.ReadHitTestByPixels();

  // Insets need the orientation and the thumb image, and placement needs both the insets and the
  // parts, so these calls cannot be reordered. A failure here returns before the notifier is
  // connected.
  if (FAILED(hr = CreateParts())) return hr;
  ComputeInsets();
  PlaceParts();
  UpdatePartEnabling();
  notifier_.Connect(site(), static_cast<INotifierListener*>(this));
  return S_OK;
}

// Later images take earlier ones as fallbacks, so the order of reading matters. With
// thumbenabledimg 7 and thumbmouseoverimg 8 alone, the disabled thumb uses 7 and the depressed
// thumb uses 8. The focus image falls back to -1, which makes the track draw a focus marker
// instead.
void Slider::ReadImages(IKSOXmlElement* element) {
  trackImages_ = TrackImages{};
  thumbImages_ = ThumbImages{};
  trackImages_.enabled = ReadRequiredImage(*this, element, "trackenabledimg");
  // ReadRequiredImage just reads the id, so a required image is registered here, unlike those read
  // with kRegisterImage.
  if (trackImages_.enabled != -1) images().AddImage(trackImages_.enabled);
  trackImages_.disabled = UseImageAttribute(element, "trackdisabledimg", trackImages_.enabled, kRegisterImage);
  trackImages_.filled = UseImageAttribute(element, "trackfilledimg", trackImages_.enabled, kRegisterImage);
  trackImages_.focus = UseImageAttribute(element, "trackfocusimg", -1, kRegisterImage);
  thumbImages_.enabled = ReadRequiredImage(*this, element, "thumbenabledimg");
  if (thumbImages_.enabled != -1) images().AddImage(thumbImages_.enabled);
  thumbImages_.disabled = UseImageAttribute(element, "thumbdisabledimg", thumbImages_.enabled, kRegisterImage);
  thumbImages_.mouseOver = UseImageAttribute(element, "thumbmouseoverimg", thumbImages_.enabled, kRegisterImage);
  thumbImages_.depressed = UseImageAttribute(element, "thumbdepressedimg", thumbImages_.mouseOver, kRegisterImage);
}

void Slider::ReadRange(IKSOXmlElement* element) {
  const ValueRange range = ReadValueRange(*this, element, "slider", ValueRange{});
  minimum_ = range.minimum;
  maximum_ = range.maximum;
  // The value is written directly, without SetValue, so reading the markup notifies nobody. For a
  // range of 0 to 100, a value of 150 becomes 100.
  value_ = std::max(std::min(range.value, maximum_), minimum_);
}

void Slider::ReadOrientation(IKSOXmlElement* element) {
  // The leading :: picks the free function over this method of the same name. Any answer other
  // than vertical counts as horizontal.
  horizontal_ = ::ReadOrientation(*this, element, "slider", Orientation::kHorizontal) != Orientation::kVertical;
  // Reset first so that a direction from an earlier Configure does not linger; a missing or
  // illegal attribute therefore means increasing.
  decreasing_ = false;
  ShortString direction;
  if (SUCCEEDED(GetAttributeString(element, "_vyn_direction", direction))) {
    if (std::strcmp(direction.c_str(), "decreasing") == 0) {
      decreasing_ = true;
    } else if (std::strcmp(direction.c_str(), "increasing") != 0) {
      ReportError("slider: illegal value for direction attribute - ", direction.c_str());
    }
  }
}

HRESULT Slider::CreateParts() {
  IUnknown* made = nullptr;
  // Both parts are made before either member is set, so a failure on the second one leaves no
  // half-built pair behind.
  if (FAILED(CreateAggregatable<SliderTrack>(nullptr, &made))) return E_OUTOFMEMORY;
  InterfacePtr<IUnknown> track = InterfacePtr<IUnknown>::Adopt(made);
  if (FAILED(CreateAggregatable<SliderThumb>(nullptr, &made))) return E_OUTOFMEMORY;
  InterfacePtr<IUnknown> thumb = InterfacePtr<IUnknown>::Adopt(made);

  // The creator returns a plain IUnknown, so the cast goes back through AggregatableObject to
  // reach the concrete part. The local holders drop their references on return, so SetParent has
  // to come before that.
  track_ = static_cast<SliderTrack*>(static_cast<AggregatableObject*>(track.Get()));
  thumb_ = static_cast<SliderThumb*>(static_cast<AggregatableObject*>(thumb.Get()));
  IUnknown* context = nullptr;
  GetSiteUnknown(&context);
  InterfacePtr<IUnknown> siteHold = InterfacePtr<IUnknown>::Adopt(context);
  for (SliderPart* part : {static_cast<SliderPart*>(track_), static_cast<SliderPart*>(thumb_)}) {
    part->SetOwner(this);
    if (context) part->SetSite(context);
    part->SetParent(&children_);
    part->SetVisible(TRUE);
  }
  track_->SetImages(trackImages_);
  thumb_->SetImages(thumbImages_);
  thumb_->SetHitTestByPixels(hitTestByPixels_);
  // The enabled image fixes the thumb's size for every state; images of other sizes are centred in
  // it when drawn.
  thumb_->SetSize(GetImageSize(thumbImages_.enabled));
  return S_OK;
}

// Clears the owner first, so a part that someone else still holds can no longer call into the
// slider. Repeated calls are harmless because the pointers end up null.
void Slider::ReleaseParts() {
  for (SliderPart* part : {static_cast<SliderPart*>(track_), static_cast<SliderPart*>(thumb_)}) {
    if (!part) continue;
    part->SetOwner(nullptr);
    part->SetParent(nullptr);
  }
  track_ = nullptr;
  thumb_ = nullptr;
}

HRESULT Slider::ReleaseResources() {
  // An open press is ended while the notifier is still connected, so listeners get their end event
  // and the mouse capture is given back. Unlike Shutdown, this keeps the parts.
  if (pressed_) TrackReleased();
  notifier_.Disconnect();
  for (SliderPart* part : {static_cast<SliderPart*>(track_), static_cast<SliderPart*>(thumb_)}) {
    if (part) part->ReleaseResources();
  }
  return TooltipComponent::ReleaseResources();
}

// Takes the track image's size, or 20 by 20 without one, and grows it to fit the thumb. A 100 by
// 10 track with a 16 by 24 thumb gives 100 by 24.
HRESULT Slider::GetPreferredSize(SIZE* size) {
  if (!size) return E_INVALIDARG;
  *size = {20, 20};
  if (trackImages_.enabled != -1) *size = GetImageSize(trackImages_.enabled);
  if (thumbImages_.enabled != -1) {
    const SIZE thumb = GetImageSize(thumbImages_.enabled);
    size->cx = std::max(size->cx, thumb.cx);
    size->cy = std::max(size->cy, thumb.cy);
  }
  return S_OK;
}

// The slider may stretch along its long axis only; the other axis stays at its current size. A
// base length of 70000 is cut to 65526, while 65525 passes unchanged.
HRESULT Slider::GetMaxSize(SIZE* size) {
  if (!size) return E_INVALIDARG;
  SIZE base{};
  ComponentBase::GetMaxSize(&base);
  SIZE current{};
  GetSize(&current);
  long along = horizontal_ ? base.cx : base.cy;
  if (along > kLargestMaximum) along = kClampedMaximum;
  *size = horizontal_ ? SIZE{along, current.cy} : SIZE{current.cx, along};
  return S_OK;
}

void Slider::OnSized() {
  TooltipComponent::OnSized();
  ComputeInsets();
  PlaceParts();
}

void Slider::OnEffectiveEnabledChanged(BOOL enabled) {
  TooltipComponent::OnEffectiveEnabledChanged(enabled);
  UpdatePartEnabling();
}

// A value left outside the new range is passed to SetValue, which clamps it, moves the thumb and
// notifies: 80 becomes 50 in a range of 0 to 50. A value still inside keeps its number but needs a
// new pixel position, so the parts are placed without an event.
HRESULT Slider::SetRange(double minimum, double maximum) {
  if (maximum < minimum) return E_INVALIDARG;
  if (minimum == minimum_ && maximum == maximum_) return S_OK;
  minimum_ = minimum;
  maximum_ = maximum;
  if (value_ < minimum_ || value_ > maximum_) {
    SetValue(value_);
  } else {
    PlaceParts();
  }
  UpdatePartEnabling();
  return S_OK;
}

HRESULT Slider::GetRange(double* minimum, double* maximum) {
  if (!minimum || !maximum) return E_INVALIDARG;
  *minimum = minimum_;
  *maximum = maximum_;
  return S_OK;
}

// Compares after clamping, so asking for 130 when already at a maximum of 100 sends no event. The
// thumb is moved before listeners run, so they see the slider in its new state.
HRESULT Slider::SetValue(double value) {
  value = std::max(std::min(value, maximum_), minimum_);
  if (value == value_) return S_OK;
  value_ = value;
  PlaceParts();
  ScrollEventFunctor2 changed(static_cast<IValueControl*>(this));
  NotifyListeners(changed);
  return S_OK;
}

HRESULT Slider::SetPageIncrement(double increment) {
  if (increment < 0.0) return E_INVALIDARG;
  pageIncrement_ = increment;
  return S_OK;
}

// The track shows the focus, and it is told so only when the base class accepted the focus;
// ReleaseFocus clears the mark whatever the base class returns.
HRESULT Slider::TakeFocus() {
  const HRESULT hr = VisualComponent::TakeFocus();
  if (SUCCEEDED(hr) && track_) track_->SetFocused(true);
  return hr;
}

HRESULT Slider::ReleaseFocus() {
  const HRESULT hr = VisualComponent::ReleaseFocus();
  if (track_) track_->SetFocused(false);
  return hr;
}

// E_FAIL tells the caller that the key was not used. The arrow pair follows the orientation, so a
// horizontal slider leaves up and down alone. Home and End jump by SetValue and send no step
// event.
HRESULT Slider::OnKeyDown(const KeyEvent* key) {
  if (!key) return E_INVALIDARG;
  if (!IsEffectivelyEnabled()) return E_FAIL;
  const ULONG down = horizontal_ ? kKeyLeft : kKeyDown;
  const ULONG up = horizontal_ ? kKeyRight : kKeyUp;
  if (key->code == down) {
    StepBy(-pageIncrement_, false);
  } else if (key->code == up) {
    StepBy(pageIncrement_, true);
  } else if (key->code == kKeyHome) {
    SetValue(minimum_);
  } else if (key->code == kKeyEnd) {
    SetValue(maximum_);
  } else {
    return E_FAIL;
  }
  return S_OK;
}

void Slider::StepBy(double delta, bool up) {
  // Listeners run inside both calls below and may drop the last outside reference, so the slider
  // holds itself until it is done.
  const InterfacePtr<IUnknown> keepAlive(Identity());
  // SetValue stays silent at the end of the range, but the step event that follows is sent anyway.
  SetValue(value_ + delta);
  if (up) {
    ValueEventFunctor4 stepped(static_cast<IValueControl*>(this));
    NotifyListeners(stepped);
  } else {
    ValueEventFunctor3 stepped(static_cast<IValueControl*>(this));
    NotifyListeners(stepped);
  }
}

HRESULT Slider::NotifierTick(IUnknown*) {
  if (pressed_ && !snapThumbToMouse_) PageTowardPointer();
  return S_OK;
}

void Slider::PageTowardPointer() {
  const double target = ValueAtPixel(LongAxis(lastMouse_));
  // The first page fixes the direction for the whole press, so the thumb cannot swing back and
  // forth around the pointer. With value 0, increment 10 and the pointer at 25, it goes 10, 20, 30
  // and then stays.
  if (target < value_ && paging_ != kPagingUp) {
    paging_ = kPagingDown;
    StepBy(-pageIncrement_, false);
  } else if (target > value_ && paging_ != kPagingDown) {
    paging_ = kPagingUp;
    StepBy(pageIncrement_, true);
  }
}

HRESULT Slider::OnMouseWheel(const MouseWheelEvent* event) {
  if (!event) return E_INVALIDARG;
  if (!IsEffectivelyEnabled()) return E_FAIL;
  // A delta of 120 lowers the value by 1; the page increment plays no part.
  SetValue(value_ - event->delta / kWheelNotch);
  return S_OK;
}

void Slider::FocusFromPress() {
  // The press lands on a part, which the window cannot focus itself.
  if (!IsFocusable() || HasFocus()) return;
  // The focus is asked for in the slider's own name, not the part's; without a focus manager the
  // press goes on unfocused.
  InterfacePtr<IFocusManager> focus;
  if (SUCCEEDED(CreateSiteObject(site(), IID_IHostServices, focus.Receive())) && focus.IsSet()) {
    focus->SetFocus(Identity());
  }
}

void Slider::TrackPressed(const MouseEvent& event) {
  if (event.flags & kMouseRight) return;
  const InterfacePtr<IUnknown> keepAlive(Identity());
  FocusFromPress();
  lastMouse_ = {event.x, event.y};
  // Capture lets the release reach the track even when the pointer has left it.
  if (track_) track_->CaptureMouse();
  pressed_ = true;
  if (snapThumbToMouse_) {
    // Listeners hear that scrolling began before the value jumps to the pointer.
    ScrollEventFunctor1 began(static_cast<IValueControl*>(this));
    NotifyListeners(began);
    SetValue(ValueAtPixel(LongAxis(lastMouse_)));
  } else {
    // A click pages once; holding the press repeats.
    PageTowardPointer();
    notifier_.Start();
  }
}

void Slider::TrackReleased() {
  if (!pressed_) return;
  const InterfacePtr<IUnknown> keepAlive(Identity());
  if (snapThumbToMouse_) {
    ScrollEventFunctor3 ended(static_cast<IValueControl*>(this));
    NotifyListeners(ended);
  } else {
    notifier_.Stop();
  }
  if (track_) track_->ReleaseMouse();
  pressed_ = false;
  // Clearing the direction lets the next press page either way.
  paging_ = kPagingNone;
}

// Leaving the track pauses the repeat without ending the press, so coming back with the button
// still down resumes it.
void Slider::TrackEntered() {
  if (pressed_ && !snapThumbToMouse_) notifier_.Start();
}

void Slider::TrackLeft() {
  notifier_.Stop();
}

void Slider::ThumbPressed(POINT point) {
  const InterfacePtr<IUnknown> keepAlive(Identity());
  FocusFromPress();
  dragStart_ = point;
  // Keeps the distance from the pointer to the thumb's centre so the thumb does not jump when
  // grabbed. With the centre at 50 and the press at 46, the offset is 4, and a drag to 60 puts the
  // centre at 64.
  grabOffset_ = LongAxis(ThumbCentre()) - LongAxis(point);
  ScrollEventFunctor1 began(static_cast<IValueControl*>(this));
  NotifyListeners(began);
}

void Slider::ThumbDragged(POINT point) {
  SetValue(ValueAtPixel(LongAxis(point) + grabOffset_));
}

void Slider::ThumbReleased(POINT point) {
  const InterfacePtr<IUnknown> keepAlive(Identity());
  // A click without movement must not change the value, because going through whole pixels loses
  // precision. With 0 to 1000 spread over pixels 0 to 100, 503 sits at pixel 50, which maps back
  // to 500.
  if (LongAxis(point) != LongAxis(dragStart_)) ThumbDragged(point);
  ScrollEventFunctor3 ended(static_cast<IValueControl*>(this));
  NotifyListeners(ended);
}

void Slider::ThumbHovered() {
  RefreshTooltip();
}

// The fraction is cut off. With a range of 0 to 100 and insets 8 and 208, a value of 25 lands on
// pixel 58.
long Slider::PixelOfValue(double value) const {
  return static_cast<long>(LinearMapping(minimum_, maximum_, startInset_, endInset_).Map(value));
}

double Slider::ValueAtPixel(long pixel) const {
  return LinearMapping(startInset_, endInset_, minimum_, maximum_).Map(pixel);
}

POINT Slider::ThumbCentre() {
  SIZE size{};
  GetSize(&size);
  const long along = PixelOfValue(value_);
  return horizontal_ ? POINT{along, size.cy / 2} : POINT{size.cx / 2, along};
}

// The insets are the pixels of the thumb's centre at the minimum and the maximum. A length of 200
// with a thumb of 16 gives 8 and 192; a vertical increasing slider swaps them, so its minimum is
// at the bottom.
void Slider::ComputeInsets() {
  SIZE size{};
  GetSize(&size);
  const SIZE thumb = GetImageSize(thumbImages_.enabled);
  const long length = horizontal_ ? size.cx : size.cy;
  const long thumbLength = horizontal_ ? thumb.cx : thumb.cy;
  if (length < thumbLength) {
    // With no room to move, both ends meet in the middle.
    startInset_ = endInset_ = length / 2;
  } else if (horizontal_ || decreasing_) {
    startInset_ = thumbLength / 2;
    endInset_ = thumbLength / 2 + length - thumbLength;
  } else {
    startInset_ = length + thumbLength / 2 - thumbLength;
    endInset_ = thumbLength / 2;
  }
}

void Slider::PlaceParts() {
  // A resize can come before Configure has made the parts.
  if (!track_ || !thumb_) return;
  SIZE size{};
  GetSize(&size);
  track_->SetBounds(POINT{0, 0}, size);
  SIZE thumb{};
  thumb_->GetSize(&thumb);
  const POINT centre = ThumbCentre();
  thumb_->SetPosition(POINT{centre.x - thumb.cx / 2, centre.y - thumb.cy / 2});
  Invalidate(0);
}

void Slider::UpdatePartEnabling() {
  // A range with equal ends leaves nothing to choose, so the parts are disabled even though the
  // slider itself stays enabled.
  const BOOL enabled = IsEffectivelyEnabled() && minimum_ != maximum_;
  if (track_) track_->SetEnabled(enabled);
  if (thumb_) thumb_->SetEnabled(enabled);
  RefreshTooltip();
}
