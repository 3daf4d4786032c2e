// The native range controls: the value's mapping onto each window's fixed
// range and back, the range rules, and the messages each one answers.
#include "NativeFixture.h"

#include <commctrl.h>

#include "ValueControlFakes.h"
#include "controls/native/NativeRangeMembers.h"

namespace {

using testsupport::MakeFake;

// Logs the scroll, step and spin events: "began", "changed <value>",
// "ended", "line down", "spun up" ...
class RangeLog final : public MultiInterfaceObject<IScrollListener, IValueListener, ISpinListener> {
 public:
  // In the order the notifications came, so a comparison also checks which one precedes which.
  std::vector<std::string> events;
  HRESULT STDMETHODCALLTYPE ThumbDragStarted(IValueControl*) override { return Log("began"); }
  HRESULT STDMETHODCALLTYPE ValueChanged(IValueControl*, double value) override {
    char text[32];
    // %g drops trailing zeros and rounds to six significant digits, so 49.0 is logged as "changed
    // 49".
    std::snprintf(text, sizeof text, "changed %g", value);
    return Log(text);
  }
  HRESULT STDMETHODCALLTYPE ThumbDragEnded(IValueControl*) override { return Log("ended"); }
  HRESULT STDMETHODCALLTYPE SteppedLineDown(IUnknown*) override { return Log("line down"); }
  HRESULT STDMETHODCALLTYPE SteppedLineUp(IUnknown*) override { return Log("line up"); }
  HRESULT STDMETHODCALLTYPE SteppedPageDown(IUnknown*) override { return Log("page down"); }
  HRESULT STDMETHODCALLTYPE SteppedPageUp(IUnknown*) override { return Log("page up"); }
  HRESULT STDMETHODCALLTYPE SpunUp(IUnknown*) override { return Log("spun up"); }
  HRESULT STDMETHODCALLTYPE SpunDown(IUnknown*) override { return Log("spun down"); }

 private:
  HRESULT Log(std::string event) {
    events.push_back(std::move(event));
    return S_OK;
  }
};

class NativeRangeTest : public NativeFixture {
 protected:
  // Builds a control of 200 x 30 with the given attributes. A test that needs another size builds
  // its element itself, and its control then has no log attached.
  template <class Control>
  Control* Range(const char* tag, std::vector<std::pair<const char*, const char*>> attributes = {}) {
    auto element = Element(tag);
    element.With("width", "200").With("height", "30");
    for (const auto& [name, value] : attributes) element.With(name, value);
    Control* control = Configured<Control>(element);
    // The log joins after the control is configured, so it holds what the test itself brings
    // about. The cast picks one of the log's several interface bases.
    control->AddListener(static_cast<IScrollListener*>(log_.Get()));
    return control;
  }
  // Hands the message straight to the control, without a parent window or message loop, and
  // expects it to be handled. Position messages therefore do not move the window's own thumb
  // beforehand.
  static LRESULT Message(NativeRangeControl* control, UINT id, WPARAM wParam, LPARAM lParam = 0) {
    NativeMessage message{id, wParam, lParam, 0};
    EXPECT_EQ(control->HandleMessage(&message), S_OK);
    return message.result;
  }
  // Empties the log while reading it, so that each comparison sees only the events since the
  // previous one.
  std::vector<std::string> TakeEvents() { return std::exchange(log_->events, {}); }

  testsupport::FakeRef<RangeLog> log_ = MakeFake<RangeLog>();
};

long ScrollPos(HWND window) { return static_cast<long>(SendMessageA(window, SBM_GETPOS, 0, 0)); }
long TrackPos(HWND window) { return static_cast<long>(SendMessageA(window, TBM_GETPOS, 0, 0)); }
// UDM_GETPOS returns a 16-bit position in the low word. The cast to short restores its sign:
// 0x8000 becomes -32768, not 32768.
long SpinPos(HWND window) { return static_cast<short>(LOWORD(SendMessageA(window, UDM_GETPOS, 0, 0))); }
long ProgressPos(HWND window) { return static_cast<long>(SendMessageA(window, PBM_GETPOS, 0, 0)); }

// The progress bar runs from 0 to 32767, the others over the signed 16-bit range. For the slider,
// 50 of 100 gives -32768 + 65535 / 2 = -0.5, which is cut to 0. A vertical slider is mirrored as
// -1 - position, since a trackbar has its lowest position at the top: 0 becomes -1 and 32767
// becomes -32768.
TEST_F(NativeRangeTest, ValuesMapOntoEachWindowsRange) {
  auto* progress = Range<NativeProgressBar>("nativeprogressbar");
  auto* scroll = Range<NativeScrollBar>("nativescrollbar");
  auto* slider = Range<NativeSlider>("nativeslider");
  auto* vertical = Range<NativeSlider>("nativeslider", {{"orientation", "vertical"}});
  auto* spinner = Range<NativeSpinner>("nativespinner", {{"maxvalue", "10"}});
  struct Case {
    double value;
    long progress;
    long scroll;
    long slider;
    long vertical;
  };
  const Case cases[] = {
      {0, 0, -32768, -32768, 32767},
      {50, 16383, -1, 0, -1},
      {100, 32767, 32765, 32767, -32768},
      {150, 32767, 32765, 32767, -32768},  // clamped to the maximum
  };
  for (const Case& c : cases) {
    for (NativeRangeControl* control : {static_cast<NativeRangeControl*>(progress), static_cast<NativeRangeControl*>(scroll),
                                        static_cast<NativeRangeControl*>(slider), static_cast<NativeRangeControl*>(vertical)}) {
      control->SetValue(c.value);
    }
    EXPECT_EQ(ProgressPos(progress->GetWindow()), c.progress) << c.value;
    EXPECT_EQ(ScrollPos(scroll->GetWindow()), c.scroll) << c.value;
    EXPECT_EQ(TrackPos(slider->GetWindow()), c.slider) << c.value;
    EXPECT_EQ(TrackPos(vertical->GetWindow()), c.vertical) << c.value;
  }
  // With a maximum of 10 the ends of the value range still fall on the ends of the window's range,
  // so the position depends on the share of the range and not on the value itself.
  spinner->SetValue(10);
  EXPECT_EQ(SpinPos(spinner->GetWindow()), 32767);
  spinner->SetValue(0);
  EXPECT_EQ(SpinPos(spinner->GetWindow()), -32768);

  // And back: the slider's middle comes back a little above 50.
  EXPECT_NEAR(slider->ValueAtPosition(0), 50.000763, 1e-6);
  // Position -1 mirrors to 0, and (0 + 32768) / 65535 * 100 = 50.000763. The way back is not exact
  // because 50 lies between two positions.
  EXPECT_NEAR(vertical->ValueAtPosition(-1), 50.000763, 1e-6);
  EXPECT_NEAR(vertical->ValueAtPosition(-32768), 100.0, 1e-9);
  // The last value set was 150, so this also shows that the share is taken from the clamped value.
  EXPECT_DOUBLE_EQ(progress->Percentage(), 100.0);
}

// A trackbar draws no ticks, so it keeps none: its memory is that of the
// window, not of its 65,536 positions.
TEST_F(NativeRangeTest, ASliderKeepsNoTableOfTicksItDoesNotDraw) {
  for (const char* orientation : {"horizontal", "vertical"}) {
    auto* slider = Range<NativeSlider>("nativeslider", {{"orientation", orientation}});
    // The table the trackbar allocated for its ticks, if any.
    const auto* ticks = reinterpret_cast<const DWORD*>(SendMessageA(slider->GetWindow(), TBM_GETPTICS, 0, 0));
    // HeapSize tells how large the table really is. One DWORD for each of the 65,536 positions
    // would take 262,144 bytes, while the limit below leaves room for 16. No table counts as 0
    // bytes.
    const SIZE_T bytes = ticks ? HeapSize(GetProcessHeap(), 0, ticks) : 0;
    EXPECT_LE(bytes, 64u) << orientation;
    // Doing without ticks must not cost the slider its range: both ends are still set on the
    // window.
    EXPECT_EQ(SendMessageA(slider->GetWindow(), TBM_GETRANGEMIN, 0, 0), -32768) << orientation;
    EXPECT_EQ(SendMessageA(slider->GetWindow(), TBM_GETRANGEMAX, 0, 0), 32767) << orientation;
  }
}

TEST_F(NativeRangeTest, RangesEnableClampAndRefuseReversedBounds) {
  auto* slider = Range<NativeSlider>("nativeslider", {{"initialvalue", "50"}});
  EXPECT_EQ(slider->GetValue(), 50.0);
  // A range whose ends are equal is accepted, but it leaves nothing to choose, so the control and
  // its window are disabled until a wider range is set.
  EXPECT_EQ(slider->SetRange(5, 5), S_OK);
  EXPECT_FALSE(slider->IsEnabled());
  EXPECT_FALSE(IsWindowEnabled(slider->GetWindow()));
  EXPECT_EQ(slider->SetRange(0, 10), S_OK);
  EXPECT_TRUE(slider->IsEnabled());
  // Clamping changes the stored value: 50 becomes 10 in the range 0 to 10, and 10 then fits 10 to
  // 20. Had the 50 been kept, the new range would turn it into 20.
  EXPECT_EQ(slider->SetValue(50), S_OK);
  EXPECT_EQ(slider->SetRange(10, 20), S_OK);
  EXPECT_EQ(slider->GetValue(), 10.0);
  // A refused range leaves the previous one in force, which the reading below confirms as 10 to
  // 20.
  EXPECT_EQ(slider->SetRange(2, 1), E_INVALIDARG);
  double minimum = 0;
  double maximum = 0;
  EXPECT_EQ(slider->GetRange(&minimum, &maximum), S_OK);
  EXPECT_EQ(minimum, 10.0);
  EXPECT_EQ(maximum, 20.0);
  EXPECT_EQ(slider->GetRange(nullptr, &maximum), E_INVALIDARG);

  // The scroll bar keeps its maximum a little higher, but never shows it.
  auto* scroll = Range<NativeScrollBar>("nativescrollbar");
  EXPECT_EQ(scroll->GetRange(&minimum, &maximum), S_OK);
  EXPECT_EQ(maximum, 100.0);
  EXPECT_EQ(scroll->SetValue(100), S_OK);
  EXPECT_EQ(scroll->GetValue(), 100.0);
  // This value lies just above the public maximum, where the raised inner one could let it
  // through. It must still come back as 100.
  EXPECT_EQ(scroll->SetValue(100.0005), S_OK);
  EXPECT_EQ(scroll->GetValue(), 100.0);
}

TEST_F(NativeRangeTest, ConfigurationReadsValuesStepsAndReportsBadWords) {
  // Each bad word is reported and its default kept: the bar stays horizontal and the page step
  // stays 10. The good attributes beside them still take effect.
  auto* scroll = Range<NativeScrollBar>("nativescrollbar", {{"orientation", "diagonal"},
                                                          {"minvalue", "-10"},
                                                          {"maxvalue", "10"},
                                                          {"initialvalue", "4"},
                                                          {"increment", "2"},
                                                          {"pageincrement", "0"}});
  EXPECT_EQ(Reports(), (std::vector<std::string>{
                           "Illegal orientation value - diagonal",
                           "http://ns.zelvik.example/ui/ostrel.v1:nativescrollbar has incorrect or invalid value for "
                           "pageincrement",
                       }));
  EXPECT_FALSE(StyleOf(scroll->GetWindow()) & SBS_VERT);
  EXPECT_EQ(scroll->GetValue(), 4.0);
  EXPECT_EQ(scroll->GetIncrement(), 2.0);
  EXPECT_EQ(scroll->GetPageIncrement(), 10.0);
  // A negative step is refused in code as well, since it would turn the direction of every step
  // round.
  EXPECT_EQ(scroll->SetIncrement(-1), E_INVALIDARG);
  EXPECT_TRUE(TakeEvents().empty());  // configuring tells nobody

  // A start outside the range is reported and the control starts at its minimum.
  host_.errors->reports.clear();
  auto* slider = Range<NativeSlider>("nativeslider", {{"minvalue", "0"}, {"maxvalue", "10"}, {"initialvalue", "11"}});
  EXPECT_EQ(Reports(), (std::vector<std::string>{"http://ns.zelvik.example/ui/ostrel.v1:nativeslider has incorrect or "
                                                 "invalid value for initialvalue"}));
  // The bad start value is dropped, not clamped: 11 in the range 0 to 10 gives 0, where clamping
  // would give 10.
  EXPECT_EQ(slider->GetValue(), 0.0);

  auto* vertical = Range<NativeProgressBar>("nativeprogressbar", {{"orientation", "vertical"}});
  // The low word holds the styles that belong to the control class. Masking drops the general
  // window styles, such as child and visible, so the comparison can be exact.
  EXPECT_EQ(StyleOf(vertical->GetWindow()) & 0xFFFF, PBS_SMOOTH | PBS_VERTICAL);
}

TEST_F(NativeRangeTest, ScrollBarStepsAndTracksItsThumb) {
  auto* scroll = Range<NativeScrollBar>("nativescrollbar", {{"initialvalue", "50"}});
  // SB_LINEUP moves toward the minimum, so the value falls and the listener hears "line down"; the
  // page codes behave alike. From 50 the values run 49, 50, 60, 50, with a line step of 1 and a
  // page step of 10. The new value is told before the step.
  Message(scroll, WM_HSCROLL, SB_LINEUP);
  Message(scroll, WM_HSCROLL, SB_LINEDOWN);
  Message(scroll, WM_HSCROLL, SB_PAGEDOWN);
  Message(scroll, WM_HSCROLL, SB_PAGEUP);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"changed 49", "line down", "changed 50", "line up",
                                                    "changed 60", "page up", "changed 50", "page down"}));
  // The thumb's position travels in the high word of wParam, which is why -32768 is cast to a WORD
  // first.
  Message(scroll, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0));
  Message(scroll, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(-32768)));
  Message(scroll, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(-32768)));  // no change
  EXPECT_EQ(scroll->GetValue(), 50.0);  // the stored value waits for the release
  Message(scroll, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(-32768)));
  Message(scroll, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0));  // not tracking: nothing
  // The first track message only opens the drag. One "changed 0" comes from the move to the
  // minimum. The other comes from the release, which stores the value before the end is told.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"began", "changed 0", "changed 0", "ended"}));
  EXPECT_EQ(scroll->GetValue(), 0.0);
}

TEST_F(NativeRangeTest, SliderKeysClicksAndDrags) {
  auto* slider = Range<NativeSlider>("nativeslider", {{"initialvalue", "50"}});
  struct Key {
    WPARAM key;
    double value;
  };
  // The keys act on one another's results: right goes from 50 to 60, up leaves 60 as it is, left
  // returns to 50, and end and home go to the two limits.
  for (const Key& k : {Key{VK_RIGHT, 60}, Key{VK_UP, 60}, Key{VK_LEFT, 50}, Key{VK_END, 100}, Key{VK_HOME, 0}}) {
    Message(slider, WM_KEYDOWN, k.key);
    EXPECT_DOUBLE_EQ(slider->GetValue(), k.value) << k.key;
  }
  // The events of the keys are dropped, so the log checked at the end begins with the click.
  TakeEvents();

  RECT channel{};
  RECT thumb{};
  SendMessageA(slider->GetWindow(), TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  SendMessageA(slider->GetWindow(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  // The leftmost point of the thumb when it stands at the far end. In a channel from 10 to 190
  // with a thumb 11 wide this is 179, and a click there must already give the maximum.
  const long end = channel.left + (channel.right - channel.left) - (thumb.right - thumb.left);
  // Sent without the helper, so whether the control reports the click as handled is left open; the
  // value alone is checked.
  NativeMessage click{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(end, (thumb.top + thumb.bottom) / 2), 0};
  slider->HandleMessage(&click);
  EXPECT_DOUBLE_EQ(slider->GetValue(), 100.0);

  // A vertical slider has its maximum at the top of its channel.
  auto element = Element("nativeslider");
  // Range would set 200 x 30 first. Building it here also leaves this slider out of the log, so
  // its click does not show among the events below.
  element.With("width", "30").With("height", "200").With("orientation", "vertical");
  auto* vertical = Configured<NativeSlider>(element);
  SendMessageA(vertical->GetWindow(), TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  SendMessageA(vertical->GetWindow(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  // The channel may come as it stands or as if it lay across.
  const long channelTop = channel.bottom - channel.top > channel.right - channel.left ? channel.top : channel.left;
  ASSERT_GT(thumb.top, channelTop);  // the thumb sits at the bottom, away from the click
  NativeMessage top{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((thumb.left + thumb.right) / 2, channelTop), 0};
  vertical->HandleMessage(&top);
  EXPECT_DOUBLE_EQ(vertical->GetValue(), 100.0);

  Message(slider, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 0));
  Message(slider, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, static_cast<WORD>(-32768)));
  Message(slider, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, static_cast<WORD>(-32768)));
  // The first "changed 100" belongs to the click on the horizontal slider, and the drag follows
  // it.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"changed 100", "began", "changed 100", "changed 0", "ended"}));
}

TEST_F(NativeRangeTest, AClickOnASliderNoLongerThanItsThumbChangesNothing) {
  auto element = Element("nativeslider");
  // At a width of 8 the thumb has no way to travel, so a point on the channel corresponds to no
  // value.
  element.With("width", "8").With("height", "30").With("initialvalue", "30");
  auto* slider = Configured<NativeSlider>(element);
  RECT thumb{};
  SendMessageA(slider->GetWindow(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  // Just outside the thumb's corner, so that the click does not count as taking hold of the thumb.
  NativeMessage click{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(thumb.right + 1, thumb.bottom + 1), 0};
  slider->HandleMessage(&click);
  EXPECT_EQ(slider->GetValue(), 30.0);
}

TEST_F(NativeRangeTest, SpinnerStepsTowardTheClickedSide) {
  auto* spinner = Range<NativeSpinner>("nativespinner", {{"initialvalue", "5"}, {"increment", "2"}});
  // The window offers its new position before the control accepts it. Only the side counts: one
  // position is worth about 0.0015 of the range 0 to 100, yet the value moves by the whole
  // increment, from 5 to 7.
  const long at = SpinPos(spinner->GetWindow());
  Message(spinner, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(at + 1)));
  EXPECT_EQ(spinner->GetValue(), 7.0);
  // The position is read afresh because the step has moved it; the old one would no longer be next
  // to the current value.
  Message(spinner, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(SpinPos(spinner->GetWindow()) - 1)));
  // The position is the current one, so there is no side to step toward: the value stays and
  // nothing is logged.
  Message(spinner, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(SpinPos(spinner->GetWindow()))));
  EXPECT_EQ(spinner->GetValue(), 5.0);
  // A step is told as a spin alone, with no "changed" beside it.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"spun up", "spun down"}));
}

}  // namespace
