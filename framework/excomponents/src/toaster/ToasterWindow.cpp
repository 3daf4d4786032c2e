#include "excomponents/toaster/ToasterWindow.h"

#include <algorithm>
#include <cstring>

#include "core/attributes/AttributeReader.h"
#include "core/attributes/AttributeValues.h"
#include "core/attributes/ElementNames.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "core/windows/Monitors.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/WindowFace.h"

namespace {

struct Word {
  const char* text;
  long value;
};

constexpr Word kLocations[] = {{"bottomleft", kBottomLeft}, {"topleft", kTopLeft}, {"bottomright", kBottomRight},
                               {"topright", kTopRight},     {"center", kCentre}};
constexpr Word kTransitions[] = {{"up", kUp}, {"down", kDown}, {"left", kLeft}, {"right", kRight}};

// The value of the attribute's word; false (the value kept) when the
// attribute is absent or no word of the list.
template <size_t N>
bool ReadWord(IKSOXmlElement* element, const char* name, const Word (&words)[N], long* value) {
  ShortString text;
  if (!element || FAILED(GetAttributeString(element, name, text))) return false;
  for (const Word& word : words) {
    if (_stricmp(text.c_str(), word.text) == 0) {
      *value = word.value;
      return true;
    }
  }
  return false;
}

// The element the actor's "actors" list belongs to.
InterfacePtr<IKSOXmlElement> OwningWindowElement(IKSOXmlElement* element) {
  InterfacePtr<IKSOXmlElement> at(element);
  while (at.IsSet()) {
    InterfacePtr<IUnknown> owner;
    InterfacePtr<IKSOXmlElement> parent;
    if (FAILED(at->GetOwner(owner.Receive())) || !owner.IsSet() || FAILED(parent.QueryFrom(owner.Get()))) return {};
    if (FrameworkLocalName(parent.Get()) != "actors") return parent;
    at = parent;
  }
  return {};
}

}  // namespace

HRESULT ToasterWindow::Prepare(IUnknown* window, IKSOXmlElement* element) {
  if (!window || !element) return E_INVALIDARG;
  if (!FaceOf<IWindow>(window).IsSet()) return E_FAIL;
  const InterfacePtr<IKSOXmlElement> windowElement = OwningWindowElement(element);
  if (!windowElement.IsSet()) return E_FAIL;
  visible_ = ReadBoolAttribute(windowElement.Get(), "visible", true) ? TRUE : FALSE;
  windowElement->SetAttributeBool("visible", FALSE);
  windowElement->SetAttributeBool("draggable", FALSE);
  return S_OK;
}

HRESULT ToasterWindow::ListenTo(IUnknown* window, IKSOXmlElement* element) {
  if (!window || !element) return E_INVALIDARG;
  if (window_.IsSet()) return E_FAIL;
  InterfacePtr<IOstrelComponent> component;
  HRESULT hr = component.QueryFrom(window);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = ActorBase::ListenTo(window, element))) return hr;
  window_ = component;

  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  const MonitorSet monitors = MonitorSet::System();
  // Without a work area the window stays hidden: there is nowhere to show it.
  if (FAILED(monitors.GetMonitorInfoByIndex(monitors.PrimaryMonitorIndex(), &monitor))) return S_OK;
  workArea_ = monitor.rcWork;
  ReadSettings(element);

  InterfacePtr<IOstrelComponent> holder;
  if (SUCCEEDED(FindDescendantByAttribute("role", "toasterholder", window, holder.Receive())) &&
      SUCCEEDED(holder_.QueryFrom(holder.Get()))) {
    // Turned off before listening: the toaster's own reset is no user's
    // request to close.
    holder_->SetState(0);
    if (const auto source = FaceOf<IEventSource>(holder_.Get()); source.IsSet()) {
      source->AddListener(static_cast<IEventSink*>(this));
    }
  }
  if (FAILED(MakeTimer())) return S_OK;

  window_->GetSize(&windowSize_);
  ReadWord(element, "openlocation", kLocations, &location_);
  // Without a transition of its own the toaster grows away from its
  // location's edge; a word it does not know keeps the one it has ("up").
  ShortString transition;
  if (SUCCEEDED(GetAttributeString(element, "opentransition", transition))) {
    ReadWord(element, "opentransition", kTransitions, &transition_);
  } else {
    transition_ = location_ == kBottomLeft || location_ == kBottomRight ? kUp : kDown;
  }
  hr = BeginOpening();
  if (FAILED(hr)) window_->SetVisible(visible_);
  return hr;
}

void ToasterWindow::ReadSettings(IKSOXmlElement* element) {
  AttributeReader reader(element, Context());
  reader.ReadInt("numopensteps", &stepCount_, false);
  reader.ReadInt("openstepinterval", &stepInterval_, false);
  reader.ReadInt("autoclosedelay", &autoCloseDelay_, false);
  reader.ReadInt("leftrightscreenoffset", &sideOffset_, false);
  reader.ReadInt("topbottomscreenoffset", &edgeOffset_, false);
  // Fewer than one step would leave nothing to show and divide by zero; a
  // timer cannot run at intervals below a millisecond.
  stepCount_ = std::max(1L, stepCount_);
  stepInterval_ = std::max(1L, stepInterval_);
  autoCloseDelay_ = std::max(0L, autoCloseDelay_);
}

HRESULT ToasterWindow::BeginOpening() {
  if (!window_.IsSet() || !timer_.IsSet() || windowSize_.cx == -1 || windowSize_.cy == -1) return E_INVALIDARG;
  POINT start{};
  if (!ToasterStartPoint(location_, transition_, workArea_, windowSize_, sideOffset_, edgeOffset_, &start)) {
    return E_FAIL;
  }
  steps_ = ToasterSteps(start, transition_, windowSize_, stepCount_);
  // Placed at once as well as sized, so the first frame does not flash
  // where the layout put the window.
  window_->SetBounds(steps_.front().position, steps_.front().size);
  window_->SetVisible(visible_);
  phase_ = kOpening;
  return timer_->Start();
}

HRESULT ToasterWindow::MakeTimer() {
  DropTimer();
  InterfacePtr<ITimerService> timer;
  HRESULT hr = CreateSiteObject(Context(), CLSID_TimerService, timer.Receive());
  if (FAILED(hr)) return hr;
  const auto source = FaceOf<IEventSource>(timer.Get());
  if (!source.IsSet()) return E_NOINTERFACE;
  if (FAILED(hr = source->AddListener(static_cast<IEventSink*>(this)))) return hr;
  timer_ = timer;
  timer_->Reset();
  return timer_->Program(static_cast<ULONG>(stepInterval_), static_cast<ULONG>(stepCount_));
}

void ToasterWindow::DropTimer() {
  if (!timer_.IsSet()) return;
  // Released last: the timer may be what is calling.
  const InterfacePtr<ITimerService> timer = timer_;
  timer_.Release();
  timer->Stop();
  if (const auto source = FaceOf<IEventSource>(timer.Get()); source.IsSet()) {
    source->RemoveListener(static_cast<IEventSink*>(this));
  }
}

bool ToasterWindow::IsOwnTimer(IUnknown* timer) const {
  return window_.IsSet() && timer_.IsSet() && timer && FaceOf<IUnknown>(timer).Get() == FaceOf<IUnknown>(timer_.Get()).Get();
}

HRESULT ToasterWindow::StopListening(IUnknown* window) {
  if (!window) return E_INVALIDARG;
  if (holder_.IsSet()) {
    if (const auto source = FaceOf<IEventSource>(holder_.Get()); source.IsSet()) {
      source->RemoveListener(static_cast<IEventSink*>(this));
    }
    holder_.Release();
  }
  DropTimer();
  window_.Release();
  return ActorBase::StopListening(window);
}

HRESULT ToasterWindow::Started(IUnknown* timer) {
  if (IsOwnTimer(timer)) ApplyStarted();
  return S_OK;
}

void ToasterWindow::ApplyStarted() {
  if (phase_ == kOpening) stepIndex_ = 0;
  if (phase_ == kClosing) stepIndex_ = stepCount_ - 1;
}

HRESULT ToasterWindow::Tick(IUnknown* timer) {
  if (!IsOwnTimer(timer) || (phase_ != kOpening && phase_ != kClosing)) return S_OK;
  if (stepIndex_ < 0 || stepIndex_ >= static_cast<long>(steps_.size())) return S_OK;
  const ToasterStep& step = steps_[static_cast<size_t>(stepIndex_)];
  window_->SetBounds(step.position, step.size);
  stepIndex_ += phase_ == kOpening ? 1 : -1;
  return S_OK;
}

HRESULT ToasterWindow::RunEnded(IUnknown* timer) {
  if (!IsOwnTimer(timer)) return S_OK;
  // Closing the window detaches the toaster, which may let go of it.
  InterfacePtr<IUnknown> self(static_cast<IActor*>(this));
  if (phase_ == kOpening && stepIndex_ >= stepCount_) {
    timer_->Program(static_cast<ULONG>(std::max(1L, autoCloseDelay_ * 1000)), 1);
    phase_ = kOpen;
    timer_->Start();
  } else if (phase_ == kClosing && stepIndex_ <= 0) {
    phase_ = kClosed;
    const InterfacePtr<IWindow> window = FaceOf<IWindow>(window_.Get());
    BOOL allow = TRUE;
    if (window.IsSet()) window->QueryClose(&allow);
  } else if (phase_ != kOpening && phase_ != kClosing && !held_) {
    StartClosing();
  }
  ApplyStarted();
  return S_OK;
}

HRESULT ToasterWindow::StartClosing() {
  if (!window_.IsSet()) return E_FAIL;
  const HRESULT hr = MakeTimer();
  if (FAILED(hr)) return hr;
  transition_ = OppositeTransition(transition_);
  phase_ = kClosing;
  return timer_->Start();
}

HRESULT ToasterWindow::StateChanged(IToggleState* sender, long state) {
  if (!sender) return S_OK;
  held_ = state != 0;
  // Once sliding out (or closed), the slide-out is not begun again.
  if (!held_ && phase_ != kClosing && phase_ != kClosed) StartClosing();
  return S_OK;
}

HRESULT ToasterWindow::WindowCloseQuery(IUnknown*, long* proceed) {
  if (!proceed || phase_ == kClosed) return S_OK;
  if (phase_ == kClosing) {
    *proceed = 0;
    return S_OK;
  }
  // A toaster that cannot animate lets its window close rather than keep it
  // open for good.
  if (SUCCEEDED(StartClosing())) *proceed = 0;
  return S_OK;
}
