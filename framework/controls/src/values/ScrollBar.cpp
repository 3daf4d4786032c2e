/*
 * Builds a scroll bar out of two push buttons and a slider, the track, which are created from XML
 * elements as children. The track holds the range and the value, so the methods for these go
 * through to it, while the two step sizes are kept here. A pressed arrow steps once and then again
 * on each notifier tick until it is released. Steps and thumb movements of the track come in
 * through a weak listener and go on to the scroll bar's own listeners. Configure must have built
 * the parts before a range or value can be set.
 */
#include "controls/values/ScrollBar.h"

#include <string>

#include "controls/common/WeakListener.h"
#include "core/attributes/AttributeValues.h"
#include "core/containers/ContainerChildren.h"
#include "core/components/EventFunctors.h"
#include "core/components/SiteLookups.h"
#include "core/attributes/XmlElementBuilding.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/Plugin.h"

namespace {

// Shrinks the two arrow lengths in proportion when they do not fit.
void FitArrows(long available, long* increment, long* decrement) {
  const long both = *increment + *decrement;
  // The second condition keeps a sum of zero out of the division below. With 30 pixels for arrows
  // of 20 and 40, the increment arrow gets 20 * 30 / 60 = 10 and the other the remaining 20, so
  // rounding leaves no gap and the track gets no room.
  if (available >= both || both <= 0) return;
  *increment = *increment * available / both;
  *decrement = available - *increment;
}

// The start and end of the three parts along the axis, from `start` to `end`.
struct Spans {
  long decrement[2];
  long track[2];
  long increment[2];
};

// Expects arrows that fit, as FitArrows leaves them; otherwise the track would end before it
// starts. From 0 to 100 with arrows of 16, the split form has the track at 16 to 84, the minimum
// form puts it at 32 to 100 behind both arrows, and the maximum form at 0 to 68 ahead of them.
Spans SpansAlong(long start, long end, long arrows, long increment, long decrement) {
  switch (arrows) {
    case kArrowsAtMinimum:
      return {{start, start + decrement},
              {start + decrement + increment, end},
              {start + decrement, start + decrement + increment}};
    case kArrowsAtMaximum:
      return {{end - decrement - increment, end - increment},
              {start, end - decrement - increment},
              {end - increment, end}};
    default:
      return {{start, start + decrement}, {start + decrement, end - increment}, {end - increment, end}};
  }
}

std::string FrameworkTag(const char* local) { return std::string(kOstrelNamespace) + ":" + local; }

// The image an attribute names, without reports; -1 when there is none.
long ImageOfAttribute(ComponentObject& component, IKSOXmlElement* element, const char* name) {
  ShortString text;
  if (!element || FAILED(GetAttributeString(element, name, text))) return -1;
  return component.LookupImage(text.c_str());
}

SIZE SizeOfRect(const RECT& rect) { return {rect.right - rect.left, rect.bottom - rect.top}; }

// Compares COM identity: two interface pointers to one object may differ, but its IUnknown
// pointers do not. A null on either side matches nothing, not even another null.
bool IsSame(IUnknown* a, IUnknown* b) {
  InterfacePtr<IUnknown> first;
  InterfacePtr<IUnknown> second;
  if (!a || !b || FAILED(first.QueryFrom(a)) || FAILED(second.QueryFrom(b))) return false;
  return first.Get() == second.Get();
}

}  // namespace

ScrollBarParts LayOutScrollBar(const RECT& bounds, bool vertical, long arrows, SIZE increment, SIZE decrement) {
  long inc = vertical ? increment.cy : increment.cx;
  long dec = vertical ? decrement.cy : decrement.cx;
  const long start = vertical ? bounds.top : bounds.left;
  const long end = vertical ? bounds.bottom : bounds.right;
  FitArrows(end - start, &inc, &dec);
  const Spans spans = SpansAlong(start, end, arrows, inc, dec);
  auto across = [&](const long (&span)[2]) {
    return vertical ? RECT{bounds.left, span[0], bounds.right, span[1]}
                    : RECT{span[0], bounds.top, span[1], bounds.bottom};
  };
  return {across(spans.decrement), across(spans.track), across(spans.increment)};
}

ScrollBar::ScrollBar() : children_(Identity()) {}

HRESULT ScrollBar::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(static_cast<IComponentContainer*>(&children_), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

void ScrollBar::Shutdown() {
  ReleaseParts();
  children_.RemoveAll();
  TooltipComponent::Shutdown();
}

HRESULT ScrollBar::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  // Drops the parts of an earlier call, so that configuring again does not add a second set.
  ReleaseParts();
  ShortString word;
  if (SUCCEEDED(GetAttributeString(element, "orientation", word))) {
    if (std::string(word.c_str()) == "vertical") {
      vertical_ = true;
    } else if (std::string(word.c_str()) == "horizontal") {
      vertical_ = false;
    } else {
      ReportInvalidValue(element, "orientation");
    }
  }
  ReadEnabledTooltips(element);
  HRESULT hr = TooltipComponent::Configure(element);
  if (FAILED(hr)) return hr;

  if (SUCCEEDED(GetAttributeString(element, "sbposition", word))) {
    static constexpr struct {
      const char* word;
      long position;
    } kPositions[] = {{"split", kArrowsSplit}, {"minend", kArrowsAtMinimum}, {"maxend", kArrowsAtMaximum}};
    bool known = false;
    for (const auto& entry : kPositions) {
      if (std::string(word.c_str()) == entry.word) {
        arrows_ = entry.position;
        known = true;
      }
    }
    if (!known) ReportInvalidValue(element, "sbposition");
  }
  ReportUnimplementedAttribute(element, "trackclickedimg");
  // Read before BuildParts, because BuildTrack hands pageIncrement_ on to the slider. A rejected
  // value leaves the field as it was.
  for (auto [name, field] : {std::pair{"pageincrement", &pageIncrement_}, std::pair{"increment", &increment_}}) {
    // A step of zero or less would move the thumb nowhere or backwards.
    double value = 0.0;
    const HRESULT read = ReadDoubleAttribute(element, name, &value);
    if (read == kUnreadableValue || (SUCCEEDED(read) && value <= 0.0)) {
      ReportInvalidValue(element, name);
    } else if (SUCCEEDED(read)) {
      *field = value;
    }
  }
  bool missing = false;
  // Runs through all four names before failing, so that one attempt reports everything that is
  // missing.
  for (const char* name : {"trackenabledimg", "thumbenabledimg", "sbincenabledimg", "sbdecenabledimg"}) {
    // Compared with S_OK itself, since S_FALSE would also pass as success.
    if (element->HasAttribute(name) == S_OK) continue;
    ReportMissingAttribute(element, name);
    missing = true;
  }
  if (missing) return E_FAIL;
  // LayOut takes the arrow lengths from these two sizes, so they are set ahead of it.
  incrementSize_ = GetImageSize(ImageOfAttribute(*this, element, "sbincenabledimg"));
  decrementSize_ = GetImageSize(ImageOfAttribute(*this, element, "sbdecenabledimg"));
  if (FAILED(hr = BuildParts(element))) return hr;
  UpdateEnabling();
  LayOut();
  return S_OK;
}

// Adds the arrows to the track image along the axis: a vertical bar with a track of 16 by 100 and
// arrows of 16 by 16 wants 16 by 132. The images are looked up from the element, so the answer
// does not depend on the arrow sizes Configure stores. The arrows count only if both images are
// found.
HRESULT ScrollBar::GetPreferredSize(SIZE* size) {
  if (!size) return E_INVALIDARG;
  *size = {20, 20};
  IKSOXmlElement* own = element();
  if (!own) return S_OK;
  const long track = ImageOfAttribute(*this, own, "trackenabledimg");
  if (track != -1) *size = GetImageSize(track);
  const long increment = ImageOfAttribute(*this, own, "sbincenabledimg");
  const long decrement = ImageOfAttribute(*this, own, "sbdecenabledimg");
  if (increment != -1 && decrement != -1) {
    const SIZE inc = GetImageSize(increment);
    const SIZE dec = GetImageSize(decrement);
    if (vertical_) {
      size->cy += inc.cy + dec.cy;
    } else {
      size->cx += inc.cx + dec.cx;
    }
  }
  return S_OK;
}

HRESULT ScrollBar::BuildParts(IKSOXmlElement* element) {
  // Needed first, as BuildPart registers this listener with the parts.
  listener_ = WeakListener::For(Identity());
  if (!listener_.IsSet()) return E_OUTOFMEMORY;
  HRESULT hr = BuildArrow(element, "sbdec", &decrementArrow_);
  if (SUCCEEDED(hr)) hr = BuildTrack(element);
  if (SUCCEEDED(hr)) hr = BuildArrow(element, "sbinc", &incrementArrow_);
  if (FAILED(hr)) return hr;
  // A failed connection does not fail the build: Start then does nothing, and an arrow steps once
  // per press.
  notifier_.Connect(site(), static_cast<INotifierListener*>(this));
  return S_OK;
}

HRESULT ScrollBar::BuildArrow(IKSOXmlElement* element, const char* prefix, InterfacePtr<IUnknown>* arrow) {
  InterfacePtr<IKSOXmlElement> part;
  HRESULT hr = CreateXmlElement(site(), FrameworkTag("pushbutton").c_str(), part.Receive());
  if (FAILED(hr)) return hr;
  const std::string from(prefix);
  CopyAttribute(element, "hittest", part.Get(), "hittest");
  for (const char* state : {"enabledimg", "depressedimg", "disabledimg"}) {
    // The prefix is dropped on the way: `sbdecenabledimg` of the scroll bar becomes `enabledimg`
    // of the button.
    CopyAttribute(element, (from + state).c_str(), part.Get(), state);
  }
  SetAttributeString(site(), part.Get(), "_vyn_focusable", "0");
  return BuildPart(part.Get(), arrow);
}

HRESULT ScrollBar::BuildTrack(IKSOXmlElement* element) {
  InterfacePtr<IKSOXmlElement> part;
  HRESULT hr = CreateXmlElement(site(), FrameworkTag("slider").c_str(), part.Receive());
  if (FAILED(hr)) return hr;
  for (const char* name : {"hittest", "trackenabledimg", "trackdisabledimg", "thumbenabledimg", "thumbdisabledimg",
                           "orientation", "minvalue", "maxvalue", "initialvalue"}) {
    CopyAttribute(element, name, part.Get(), name);
  }
  SetAttributeString(site(), part.Get(), "_vyn_snapthumbtomouse", "0");
  // Taken from the field, not copied, so that a rejected attribute does not reach the slider. The
  // text has six decimals: 2.5 becomes 2.500000.
  SetAttributeString(site(), part.Get(), "pageincrement", std::to_string(pageIncrement_).c_str());
  SetAttributeString(site(), part.Get(), "_vyn_focusable", "0");
  SetAttributeString(site(), part.Get(), "_vyn_direction", "decreasing");
  return BuildPart(part.Get(), &track_);
}

HRESULT ScrollBar::BuildPart(IKSOXmlElement* part, InterfacePtr<IUnknown>* built) {
  InterfacePtr<IComponentBuilder> builder;
  HRESULT hr = CreateSiteObject(site(), CLSID_ComponentBuilder, builder.Receive());
  if (FAILED(hr)) return hr;
  if (FAILED(hr = builder->Build(&children_, part, built->Receive()))) return hr;
  InterfacePtr<IEventSource> source;
  if (SUCCEEDED(source.QueryFrom(built->Get()))) source->AddListener(listener_.Get());
  return S_OK;
}

void ScrollBar::ReleaseParts() {
  // The ticks end first, since Step works with the arrows released below.
  notifier_.Disconnect();
  // A plain pointer that holds no reference, so it must not outlast the arrow.
  heldArrow_ = nullptr;
  WeakListener::Detach(listener_.Get());
  for (InterfacePtr<IUnknown>* part : {&decrementArrow_, &track_, &incrementArrow_}) {
    InterfacePtr<IEventSource> source;
    if (SUCCEEDED(source.QueryFrom(part->Get()))) source->RemoveListener(listener_.Get());
    InterfacePtr<IOstrelComponent> component;
    if (SUCCEEDED(component.QueryFrom(part->Get()))) {
      // Parts with a parent link are cut off through it; others are taken out of children_
      // directly.
      component->SetParent(nullptr);
    } else {
      RemoveChild(&children_, part->Get());
    }
    part->Release();
  }
  listener_.Release();
}

HRESULT ScrollBar::ReleaseResources() {
  // Only stopped, not disconnected: the parts stay, and a later press can start the notifier
  // again.
  notifier_.Stop();
  heldArrow_ = nullptr;
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(&children_)) {
    InterfacePtr<IImageOwner> owner;
    if (SUCCEEDED(owner.QueryFrom(child.Get()))) owner->ReleaseResources();
  }
  return TooltipComponent::ReleaseResources();
}

void ScrollBar::OnEffectiveEnabledChanged(BOOL enabled) {
  TooltipComponent::OnEffectiveEnabledChanged(enabled);
  UpdateEnabling();
}

void ScrollBar::LayOut() {
  SIZE size{};
  GetSize(&size);
  const ScrollBarParts parts = LayOutScrollBar(RECT{0, 0, size.cx, size.cy}, vertical_, arrows_, incrementSize_,
                                               decrementSize_);
  const std::pair<IUnknown*, RECT> placed[] = {
      {decrementArrow_.Get(), parts.decrement}, {track_.Get(), parts.track}, {incrementArrow_.Get(), parts.increment}};
  for (const auto& [part, bounds] : placed) {
    InterfacePtr<IOstrelComponent> component;
    if (SUCCEEDED(component.QueryFrom(part))) component->SetBounds(POINT{bounds.left, bounds.top}, SizeOfRect(bounds));
  }
}

void ScrollBar::UpdateEnabling() {
  double minimum = 0.0;
  double maximum = 0.0;
  // Without a track GetRange fails, and a range with equal ends leaves nothing to scroll; either
  // case disables the arrows and the track alike.
  const BOOL enabled = IsEffectivelyEnabled() && SUCCEEDED(GetRange(&minimum, &maximum)) && minimum != maximum;
  for (IUnknown* part : {decrementArrow_.Get(), track_.Get(), incrementArrow_.Get()}) {
    InterfacePtr<IOstrelComponent> component;
    if (SUCCEEDED(component.QueryFrom(part))) component->SetEnabled(enabled);
  }
  RefreshTooltip();
}

HRESULT ScrollBar::SetRange(double minimum, double maximum) {
  if (maximum < minimum) return E_INVALIDARG;
  InterfacePtr<IValueControl> track;
  if (FAILED(track.QueryFrom(track_.Get()))) return E_FAIL;
  const HRESULT hr = track->SetRange(minimum, maximum);
  // Runs after a failure too, as it asks the track for the range that now holds.
  UpdateEnabling();
  return hr;
}

HRESULT ScrollBar::GetRange(double* minimum, double* maximum) {
  InterfacePtr<IValueControl> track;
  if (FAILED(track.QueryFrom(track_.Get()))) return E_FAIL;
  return track->GetRange(minimum, maximum);
}

HRESULT ScrollBar::SetValue(double value) {
  InterfacePtr<IValueControl> track;
  if (FAILED(track.QueryFrom(track_.Get()))) return E_FAIL;
  return track->SetValue(value);
}

double ScrollBar::GetValue() {
  InterfacePtr<IValueControl> track;
  return SUCCEEDED(track.QueryFrom(track_.Get())) ? track->GetValue() : 0.0;
}

HRESULT ScrollBar::SetIncrement(double increment) {
  // Zero is allowed here; the arrows then announce steps without moving the value.
  if (increment < 0.0) return E_INVALIDARG;
  increment_ = increment;
  return S_OK;
}

HRESULT ScrollBar::SetPageIncrement(double increment) {
  if (increment < 0.0) return E_INVALIDARG;
  pageIncrement_ = increment;
  InterfacePtr<IRangeControl> track;
  if (SUCCEEDED(track.QueryFrom(track_.Get()))) track->SetPageIncrement(increment);
  return S_OK;
}

HRESULT ScrollBar::ButtonPressed(IUnknown* sender) {
  // The sender is matched by identity, and one that is neither arrow is ignored. heldArrow_ has to
  // be set before Step, which takes its direction from it.
  if (IsSame(sender, decrementArrow_.Get())) {
    heldArrow_ = decrementArrow_.Get();
  } else if (IsSame(sender, incrementArrow_.Get())) {
    heldArrow_ = incrementArrow_.Get();
  } else {
    return S_OK;
  }
  // A click steps once; holding the arrow repeats.
  Step();
  notifier_.Start();
  return S_OK;
}

HRESULT ScrollBar::ButtonReleased(IUnknown* sender) {
  if (!heldArrow_ || !IsSame(sender, heldArrow_)) return S_OK;
  notifier_.Stop();
  heldArrow_ = nullptr;
  return S_OK;
}

HRESULT ScrollBar::NotifierTick(IUnknown*) {
  // A tick without a held arrow must not step, since Step takes anything but the increment arrow
  // for the decrement arrow.
  if (heldArrow_) Step();
  return S_OK;
}

void ScrollBar::Step() {
  // Listeners told during the step may drop the last reference; this one keeps the object alive
  // until Step returns.
  const InterfacePtr<IUnknown> keepAlive(Identity());
  const bool up = heldArrow_ == incrementArrow_.Get();
  SetValue(GetValue() + (up ? increment_ : -increment_));
  // These are the functors that SteppedLineUp and SteppedLineDown use, so listeners get the same
  // event for an arrow as for a line step of the track.
  if (up) {
    ValueEventFunctor2 stepped(static_cast<IValueControl*>(this));
    NotifyListeners(stepped);
  } else {
    ValueEventFunctor1 stepped(static_cast<IValueControl*>(this));
    NotifyListeners(stepped);
  }
}

HRESULT ScrollBar::ThumbDragStarted(IValueControl*) {
  ScrollEventFunctor1 event(static_cast<IValueControl*>(this));
  NotifyListeners(event);
  return S_OK;
}

// The new value is not passed on; the event is given just the scroll bar, which can be asked
// through GetValue.
HRESULT ScrollBar::ValueChanged(IValueControl*, double) {
  ScrollEventFunctor2 event(static_cast<IValueControl*>(this));
  NotifyListeners(event);
  return S_OK;
}

HRESULT ScrollBar::ThumbDragEnded(IValueControl*) {
  ScrollEventFunctor3 event(static_cast<IValueControl*>(this));
  NotifyListeners(event);
  return S_OK;
}

// Relays a step of the track; unlike Step, it does not change the value here.
HRESULT ScrollBar::SteppedLineDown(IUnknown*) {
  ValueEventFunctor1 event(static_cast<IValueControl*>(this));
  NotifyListeners(event);
  return S_OK;
}

HRESULT ScrollBar::SteppedLineUp(IUnknown*) {
  ValueEventFunctor2 event(static_cast<IValueControl*>(this));
  NotifyListeners(event);
  return S_OK;
}

// Page steps have functors of their own, so listeners can tell them from line steps.
HRESULT ScrollBar::SteppedPageDown(IUnknown*) {
  ValueEventFunctor3 event(static_cast<IValueControl*>(this));
  NotifyListeners(event);
  return S_OK;
}

HRESULT ScrollBar::SteppedPageUp(IUnknown*) {
  ValueEventFunctor4 event(static_cast<IValueControl*>(this));
  NotifyListeners(event);
  return S_OK;
}
