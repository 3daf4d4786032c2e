/*
 * Maps the values of four range controls to window positions and back. Each ShowValue turns
 * Fraction, from 0 to 1, into a position, and the scroll bar and slider turn a dragged position
 * back through ValueAtPosition. Positions lie within a signed 16-bit range because scroll messages
 * carry them in one word. User input that moves the value ends in SetValue, which clamps and shows
 * the result. The scroll bar holds a dragged value back until release, whereas the slider stores
 * it at once.
 */
#include "controls/native/NativeRangeMembers.h"

#include <commctrl.h>

#include "core/components/EventFunctors.h"

namespace {

constexpr long kHalfSpan = 32767;

// The cast drops the fraction toward zero, so -0.5 becomes 0 and not -1.
long Truncated(double position) { return static_cast<long>(position); }

// The position as the window's 16-bit field carries it.
short Short(long position) { return static_cast<short>(position); }

}  // namespace

long ProgressPosition(double fraction) { return Truncated(fraction * 32767.0); }
// Fraction 0 gives -32768, 0.5 gives -1 and 1 gives 32766. NativeScrollBar::ValueAtPosition
// divides by the same 65534, so the two must change together.
long ScrollPosition(double fraction) { return Truncated(fraction * 2.0 * kHalfSpan - 32768.0); }
// Uses the full 65535 steps: 0 gives -32768, 1 gives 32767, and 0.5 gives -0.5, truncated to 0.
// The slider and the spinner share this scale.
long SliderPosition(double fraction) { return Short(Truncated(fraction * 65535.0 - 32768.0)); }

// --- progress bar -----------------------------------------------------------

HRESULT NativeProgressBar::ChooseWindow(IKSOXmlElement* element, const char** className, DWORD* style) {
  *className = PROGRESS_CLASSA;
  *style = WS_CHILD | PBS_SMOOTH | (ReadVertical(element, "illegal orientation value") ? PBS_VERTICAL : 0);
  return S_OK;
}

void NativeProgressBar::SetUpWindow() { Send(PBM_SETRANGE, 0, MAKELPARAM(0, 32767)); }

void NativeProgressBar::ShowValue() {
  const double span = Span();
  // Kept for EraseAroundFill, which paints with it; an empty range counts as 0 percent.
  percentage_ = span > 0.0 ? (GetValue() - ValueAt(0.0)) / span * 100.0 : 0.0;
  Send(PBM_SETPOS, static_cast<WPARAM>(ProgressPosition(Fraction(GetValue()))));
}

HRESULT NativeProgressBar::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  if (message->message != WM_ERASEBKGND) return NativeRangeControl::HandleMessage(message);
  EraseAroundFill(reinterpret_cast<HDC>(message->wParam));
  message->result = 1;
  return S_OK;
}

// Paints the one-pixel top, left and bottom edges and the part past the fill, so the rest of the
// filled bar is not wiped before it is redrawn. At 40 percent of a 200-pixel width the last part
// starts at 80.
void NativeProgressBar::EraseAroundFill(HDC deviceContext) {
  RECT client{};
  GetClientRect(GetWindow(), &client);
  const long fillEnd = static_cast<long>(percentage_ * client.right / 100.0);
  const RECT parts[] = {{client.left, client.top, client.right, client.top + 1},
                        {client.left, client.top, client.left + 1, client.bottom},
                        {client.left, client.bottom - 1, client.right, client.bottom},
                        {fillEnd, client.top, client.right, client.bottom}};
  const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  for (const RECT& part : parts) {
    if (part.right > part.left && part.bottom > part.top) FillRect(deviceContext, &part, face);
  }
}

// --- scroll bar -------------------------------------------------------------

HRESULT NativeScrollBar::ChooseWindow(IKSOXmlElement* element, const char** className, DWORD* style) {
  *className = "SCROLLBAR";
  *style = WS_CHILD | (ReadVertical(element, "Illegal orientation value - ") ? SBS_VERT : SBS_HORZ);
  return S_OK;
}

void NativeScrollBar::SetUpWindow() {
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, -32768, 32767, 0, 0, 0};
  if (GetWindow()) SetScrollInfo(GetWindow(), SB_CTL, &info, TRUE);
}

void NativeScrollBar::ReadOwnAttributes(IKSOXmlElement* element) {
  double increment = increment_;
  double page = pageIncrement_;
  ReadDouble(element, "increment", &increment);
  ReadDouble(element, "pageincrement", &page);
  if (FAILED(SetIncrement(increment))) ReportInvalidValue(element, "increment");
  if (FAILED(SetPageIncrement(page))) ReportInvalidValue(element, "pageincrement");
}

HRESULT NativeScrollBar::SetIncrement(double increment) {
  // The negated test refuses NaN along with zero and negative steps.
  if (!(increment > 0.0)) return E_INVALIDARG;
  increment_ = increment;
  return S_OK;
}

HRESULT NativeScrollBar::SetPageIncrement(double increment) {
  if (!(increment > 0.0)) return E_INVALIDARG;
  pageIncrement_ = increment;
  return S_OK;
}

void NativeScrollBar::ShowValue() {
  Send(SBM_SETPOS, static_cast<WPARAM>(ScrollPosition(Fraction(GetValue()))), TRUE);
}

void NativeScrollBar::OnValueChanged() {
  ScrollEventFunctor2 changed(this);
  NotifyListeners(changed);
}

double NativeScrollBar::ValueAtPosition(long position) const {
  // Undoes ScrollPosition: 32766 gives 1. The window's last position, 32767, comes out just above
  // 1, which is why Track clamps.
  return ValueAt((position + 32768.0) / (2.0 * kHalfSpan));
}

void NativeScrollBar::Step(double delta) { SetValue(GetValue() + delta); }

// The first message of a drag opens it: the current value is noted, the start event sent and the
// position ignored. Later ones are converted and announced when the value differs from tracked_.
void NativeScrollBar::Track(short position) {
  if (!tracking_) {
    tracking_ = true;
    tracked_ = GetValue();
    ScrollEventFunctor1 started(this);
    NotifyListeners(started);
    return;
  }
  const double value = Clamp(ValueAtPosition(position));
  if (value == tracked_) return;
  tracked_ = value;
  if (IsConfiguring()) return;
  // The listeners hear the tracked value; the stored one moves at the end.
  EventCall<&IScrollListener::ValueChanged, SenderHold::AsGiven> changed(static_cast<IValueControl*>(this), tracked_);
  NotifyListeners(changed);
}

HRESULT NativeScrollBar::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  if (message->message != WM_HSCROLL && message->message != WM_VSCROLL) {
    return NativeRangeControl::HandleMessage(message);
  }
  // Each step first stores the new value, then sends its own event, which goes out even when
  // clamping left the value where it was.
  switch (LOWORD(message->wParam)) {
    case SB_LINEUP: {
      Step(-increment_);
      ValueEventFunctor1 stepped(static_cast<IValueControl*>(this));
      NotifyListeners(stepped);
      break;
    }
    case SB_LINEDOWN: {
      Step(increment_);
      ValueEventFunctor2 stepped(static_cast<IValueControl*>(this));
      NotifyListeners(stepped);
      break;
    }
    case SB_PAGEUP: {
      Step(-pageIncrement_);
      ValueEventFunctor3 stepped(static_cast<IValueControl*>(this));
      NotifyListeners(stepped);
      break;
    }
    case SB_PAGEDOWN: {
      Step(pageIncrement_);
      ValueEventFunctor4 stepped(static_cast<IValueControl*>(this));
      NotifyListeners(stepped);
      break;
    }
    case SB_THUMBTRACK:
      Track(static_cast<short>(HIWORD(message->wParam)));
      break;
    case SB_THUMBPOSITION:
      if (tracking_) {
        tracking_ = false;
        // Commits the dragged value before the end event, so a listener that reads the value then
        // gets the final one.
        SetValue(tracked_);
        ScrollEventFunctor3 ended(this);
        NotifyListeners(ended);
      }
      break;
    default:
      break;
  }
  return S_OK;
}

// --- slider -----------------------------------------------------------------

HRESULT NativeSlider::ChooseWindow(IKSOXmlElement* element, const char** className, DWORD* style) {
  *className = TRACKBAR_CLASSA;
  horizontal_ = !ReadVertical(element, "illegal orientation value");
  *style = WS_CHILD | TBS_AUTOTICKS | TBS_NOTICKS | (horizontal_ ? 0 : TBS_VERT);
  return S_OK;
}

void NativeSlider::SetUpWindow() {
  // The trackbar keeps a table of its automatic ticks, one entry per tick
  // across the range: at a frequency of 1 that is 65,535 entries (256 KB)
  // for ticks it never draws (TBS_NOTICKS). One tick across the whole range
  // is set before the range, so the table never grows.
  constexpr WPARAM kOneTickAcrossTheRange = 65535;
  Send(TBM_SETTICFREQ, kOneTickAcrossTheRange, 0);
  Send(TBM_SETRANGEMIN, FALSE, -32768);
  Send(TBM_SETRANGEMAX, TRUE, 32767);
  Send(TBM_SETLINESIZE, 0, 1);
  Send(TBM_SETPAGESIZE, 0, 1);
}

void NativeSlider::ShowValue() {
  const long position = SliderPosition(Fraction(GetValue()));
  // A vertical trackbar has its lowest position at the top, so the position is mirrored to put the
  // maximum there: 32767 becomes -32768.
  Send(TBM_SETPOS, TRUE, horizontal_ ? position : Short(-1 - position));
}

void NativeSlider::OnValueChanged() {
  ScrollEventFunctor2 changed(this);
  NotifyListeners(changed);
}

double NativeSlider::ValueAtPosition(long position) const {
  // The inverse of ShowValue, mirroring included: a vertical slider at -32768 has c = 0 and gives
  // the value at 1.
  const double c = (Short(position) + 32768.0) / 65535.0;
  return ValueAt(horizontal_ ? c : 1.0 - c);
}

// Unlike the scroll bar, a drag here stores each value as it goes, and SetValue reports the
// changes. The first message sends the start and a change event without moving the value; the
// release just ends the drag.
void NativeSlider::Scrolled(WORD code, short position) {
  if (code == TB_THUMBTRACK) {
    if (!tracking_) {
      tracking_ = true;
      ScrollEventFunctor1 started(this);
      NotifyListeners(started);
      ScrollEventFunctor2 changed(this);
      NotifyListeners(changed);
    } else {
      SetValue(Clamp(ValueAtPosition(position)));
    }
  } else if (code == TB_THUMBPOSITION && tracking_) {
    tracking_ = false;
    ScrollEventFunctor3 ended(this);
    NotifyListeners(ended);
  }
}

bool NativeSlider::Key(WPARAM key) {
  double minimum = 0.0;
  double maximum = 0.0;
  GetRange(&minimum, &maximum);
  // An arrow key moves a tenth of the range: 5 in a range of 0 to 50.
  const double step = (maximum - minimum) * 0.1;
  const WPARAM down = horizontal_ ? VK_LEFT : VK_DOWN;
  const WPARAM up = horizontal_ ? VK_RIGHT : VK_UP;
  switch (key) {
    case VK_END:
      SetValue(maximum);
      return true;
    case VK_HOME:
      SetValue(minimum);
      return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (key == down) SetValue(GetValue() - step);
      if (key == up) SetValue(GetValue() + step);
      // Arrows across the slider's axis are taken too without moving it, so the trackbar's own key
      // handling does not act on them.
      return true;
    default:
      return false;
  }
}

// Moves the value to a press beside the thumb. A press on the thumb itself changes nothing here
// and is left to the base class.
void NativeSlider::JumpTo(POINT point) {
  RECT thumb{};
  RECT channel{};
  Send(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  if (PtInRect(&thumb, point)) return;
  const bool vertical = (GetWindowLongPtrA(GetWindow(), GWL_STYLE) & TBS_VERT) != 0;
  Send(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  const long thumbLength = vertical ? thumb.bottom - thumb.top : thumb.right - thumb.left;
  // Some systems hand a vertical channel over as if it lay across (its
  // length from left to right), others as it stands.
  const bool standing = vertical && channel.bottom - channel.top > channel.right - channel.left;
  const long channelStart = standing ? channel.top : channel.left;
  // The thumb's length comes off because its leading edge can travel just that much less than the
  // channel.
  const long channelLength = (standing ? channel.bottom - channel.top : channel.right - channel.left) - thumbLength;
  // A channel no longer than its thumb has no position to jump to.
  if (channelLength <= 0) return;
  long offset = (vertical ? point.y : point.x) - channelStart;
  if (offset < 0) offset = 0;
  if (offset > channelLength) offset = channelLength;
  // Adding 0.5 rounds to the nearest step: offset 50 of 200 gives 16383.75, rounded to 16384, and
  // position -16384.
  const long position = Truncated(static_cast<double>(offset) / channelLength * 65535.0 + 0.5) - 32768;
  SetValue(ValueAtPosition(position));
}

HRESULT NativeSlider::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  switch (message->message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      Scrolled(LOWORD(message->wParam), static_cast<short>(HIWORD(message->wParam)));
      return S_OK;
    case WM_KEYDOWN:
      if (Key(message->wParam)) return S_OK;
      break;
    case WM_LBUTTONDOWN:
      JumpTo({LOWORD(message->lParam), HIWORD(message->lParam)});
      break;
    default:
      break;
  }
  return NativeRangeControl::HandleMessage(message);
}

// --- spinner ----------------------------------------------------------------

HRESULT NativeSpinner::ChooseWindow(IKSOXmlElement*, const char** className, DWORD* style) {
  *className = UPDOWN_CLASSA;
  *style = WS_CHILD | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
  return S_OK;
}

void NativeSpinner::SetUpWindow() {
  Send(UDM_SETRANGE32, static_cast<WPARAM>(-32768), 32767);
  Send(UDM_SETBASE, 10, 0);
}

void NativeSpinner::ReadOwnAttributes(IKSOXmlElement* element) {
  double increment = increment_;
  ReadDouble(element, "increment", &increment);
  if (increment > 0.0) {
    increment_ = increment;
  } else {
    ReportInvalidValue(element, "increment");
  }
}

void NativeSpinner::ShowValue() {
  const long position = SliderPosition(Fraction(GetValue()));
  Send(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(position), 0));
}

HRESULT NativeSpinner::HandleMessage(NativeMessage* message) {
  if (!message) return E_INVALIDARG;
  if ((message->message != WM_HSCROLL && message->message != WM_VSCROLL) ||
      LOWORD(message->wParam) != SB_THUMBPOSITION) {
    return NativeRangeControl::HandleMessage(message);
  }
  // The up-down control has already moved its own position, so comparing it with the position of
  // the stored value tells the direction. At value 50 in a range of 0 to 100 the position is 0; a
  // report of 1 means up. However far it moved, one increment is applied, and SetValue puts the
  // position back in line.
  const short clicked = static_cast<short>(HIWORD(message->wParam));
  const short current = Short(SliderPosition(Fraction(GetValue())));
  if (clicked < current) {
    SetValue(GetValue() - increment_);
    SpinEventFunctor2 down(static_cast<IValueControl*>(this));
    NotifyListeners(down);
  } else if (clicked > current) {
    SetValue(GetValue() + increment_);
    SpinEventFunctor1 up(static_cast<IValueControl*>(this));
    NotifyListeners(up);
  } else {
    // No direction to act on: this just sets the window's position again from the value.
    SetValue(GetValue());
  }
  return S_OK;
}
