/*
 * Runs a real slider against a fake host and checks how values, pixels and user input turn into
 * one another. Most tests use a track 60 wide and a thumb 30 wide, so the thumb's centre travels
 * from x 15 to 45 and one pixel is worth 100/30 of the default range 0 to 100. Input goes in
 * through the slider, its track or its thumb, and the result is read from the value and from the
 * listener's log. The timer is a fake that moves when a test ticks it, so held presses need no
 * waiting. Each slider gets ReleaseResources before it is let go.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SelfDrawnFixture.h"
#include "ValueControlFakes.h"
#include "controls/values/NotifierComponent.h"
#include "controls/values/Slider.h"

namespace {

using namespace selfdrawn;
using testsupport::FakeRef;
using testsupport::MakeFake;

using Events = std::vector<std::string>;

class SliderTest : public SelfDrawnTest {
 protected:
  // The members are already made when this body runs. The site and the notifier share one timer,
  // so a test's Tick reaches whichever of them the slider uses, and both are provided before a
  // slider is configured.
  SliderTest() {
    host.site->Provide(CLSID_TimerService, timer_);
    host.site->Provide(CLSID_NotifierComponent, valuefakes::MakeNotifier(timer_).Get());
  }
  // Runs while the slider, timer and log still exist, and before the base destructor counts the
  // references left on the site.
  ~SliderTest() override { slider_->ReleaseResources(); }

  // A slider on "up" (60 x 20) with an "off" thumb (30 x 16), listened to.
  HRESULT Make(Attributes attributes) {
    // The images go in front, so the test's own attributes are applied after them.
    attributes.insert(attributes.begin(), {{"trackenabledimg", "up"}, {"thumbenabledimg", "off"}});
    const HRESULT hr = Configure(slider_, "slider", attributes);
    // Listening starts after Configure, so the log leaves out anything raised while the initial
    // value is set.
    slider_->AddListener(log_);
    return hr;
  }
  void PressKey(ULONG code, HRESULT expected = S_OK) {
    const KeyEvent key = Key(code);
    EXPECT_EQ(slider_->OnKeyDown(&key), expected);
  }
  // Empties the log as it reads it, so each check sees just the events since the one before.
  Events TakeEvents() { return std::exchange(log_->events, {}); }

  Made<Slider> slider_;
  FakeRef<valuefakes::SinkTimer> timer_ = MakeFake<valuefakes::SinkTimer>();
  FakeRef<valuefakes::ValueEventLog> log_ = MakeFake<valuefakes::ValueEventLog>();
};

TEST_F(SliderTest, InsetsPlaceTheMinimumByOrientationAndDirection) {
  struct Case {
    const char* orientation;
    const char* direction;
    const char* width;
    const char* height;
    long start;
    long end;
  };
  // Thumb 30 x 16: horizontal length 60 gives 15..45 whatever the direction;
  // vertical length 100 puts the minimum at the bottom unless decreasing; a
  // slider shorter than its thumb maps everything to its middle.
  const Case cases[] = {
      {"horizontal", "increasing", "60", "20", 15, 45}, {"horizontal", "decreasing", "60", "20", 15, 45},
      {"vertical", "increasing", "20", "100", 92, 8},   {"vertical", "decreasing", "20", "100", 8, 92},
      {"horizontal", "increasing", "20", "20", 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.orientation) + " " + c.direction + " " + c.width);
    Made<Slider> slider;
    ASSERT_EQ(Configure(slider, "slider",
                        {{"trackenabledimg", "up"}, {"thumbenabledimg", "off"}, {"orientation", c.orientation},
                         {"_vyn_direction", c.direction}, {"width", c.width}, {"height", c.height}}),
              S_OK);
    // The insets are half a thumb from each end: 30 / 2 = 15 and 60 - 15 = 45 across, 16 / 2 = 8
    // and 100 - 8 = 92 down. The slider 20 wide cannot hold its thumb, so both insets become 20 /
    // 2 = 10.
    EXPECT_EQ(slider->StartInset(), c.start);
    EXPECT_EQ(slider->EndInset(), c.end);
    EXPECT_EQ(slider->PixelOfValue(0.0), c.start);
    EXPECT_EQ(slider->PixelOfValue(100.0), c.end);
    // The fixture's destructor looks after `slider_` alone, so a slider local to a test is
    // released by the test.
    slider->ReleaseResources();
  }
  EXPECT_TRUE(Reports().empty());
}

TEST_F(SliderTest, MapsValuesToPixelsAndBackAndPlacesTheThumbOnTheValue) {
  ASSERT_EQ(Make({{"initialvalue", "50"}}), S_OK);
  // A value moves the pixel by 0.3 per unit from 15. Values outside the range stop at its ends,
  // and fractions are cut off, not rounded: 33.3 gives 15 + 9.99, which becomes 24.
  const struct {
    double value;
    long pixel;
  } cases[] = {{0.0, 15}, {50.0, 30}, {100.0, 45}, {-20.0, 15}, {140.0, 45}, {33.3, 24}};
  for (const auto& c : cases) EXPECT_EQ(slider_->PixelOfValue(c.value), c.pixel) << c.value;
  // The way back divides by the same 30 pixels: 21 lies 6 past the start, and 6 / 30 of 100 is 20.
  // Pixels before 15 or past 45 give the ends of the range.
  const struct {
    long pixel;
    double value;
  } back[] = {{15, 0.0}, {30, 50.0}, {45, 100.0}, {0, 0.0}, {60, 100.0}, {21, 20.0}};
  for (const auto& c : back) EXPECT_DOUBLE_EQ(slider_->ValueAtPixel(c.pixel), c.value) << c.pixel;

  // The position is the thumb's top left corner: its centre sits on pixel 30 along the axis and on
  // the middle, 10, of the 20 high track.
  POINT thumb{};
  slider_->Thumb()->GetPosition(&thumb);
  EXPECT_EQ(thumb.x, 30 - 15);
  EXPECT_EQ(thumb.y, 10 - 8);
}

TEST_F(SliderTest, AnEmptyRangeMapsToTheStartAndDisablesTheParts) {
  // Minimum and maximum may be equal, which leaves no span to divide by: a value then maps to the
  // start inset and any pixel to the minimum.
  ASSERT_EQ(Make({{"minvalue", "5"}, {"maxvalue", "5"}}), S_OK);
  EXPECT_EQ(slider_->PixelOfValue(5.0), 15);
  EXPECT_DOUBLE_EQ(slider_->ValueAtPixel(40), 5.0);
  EXPECT_FALSE(slider_->Track()->IsEffectivelyEnabled());
  EXPECT_FALSE(slider_->Thumb()->IsEffectivelyEnabled());
  // Home and End are still accepted with S_OK, but the value cannot change and nothing is
  // reported.
  PressKey(kKeyHome);
  PressKey(kKeyEnd);
  EXPECT_EQ(TakeEvents(), Events{});
  // A range with a span enables the parts again, while an inverted one is refused.
  EXPECT_EQ(slider_->SetRange(0.0, 10.0), S_OK);
  EXPECT_TRUE(slider_->Thumb()->IsEffectivelyEnabled());
  EXPECT_EQ(slider_->SetRange(10.0, 0.0), E_INVALIDARG);
}

TEST_F(SliderTest, ArrowKeysOfTheAxisPageAndReportTheStepEvenAtTheEnd) {
  ASSERT_EQ(Make({{"initialvalue", "95"}}), S_OK);
  // A page is 10. From 95 it would reach 105 and is held at 100; the second press changes nothing,
  // so just the page step is reported.
  PressKey(kKeyRight);
  EXPECT_EQ(TakeEvents(), (Events{"changed 100", "page up"}));
  PressKey(kKeyRight);
  EXPECT_EQ(TakeEvents(), (Events{"page up"}));
  PressKey(kKeyLeft);
  EXPECT_EQ(TakeEvents(), (Events{"changed 90", "page down"}));
  // Home and End jump straight to an end and report the change without a page step.
  PressKey(kKeyHome);
  EXPECT_EQ(TakeEvents(), (Events{"changed 0"}));
  PressKey(kKeyEnd);
  EXPECT_EQ(TakeEvents(), (Events{"changed 100"}));
  // Keys off the slider's axis, and characters, are refused with E_FAIL.
  PressKey(kKeyUp, E_FAIL);
  PressKey('a', E_FAIL);
  EXPECT_EQ(TakeEvents(), Events{});

  Made<Slider> vertical;
  ASSERT_EQ(Configure(vertical, "slider",
                      {{"trackenabledimg", "up"}, {"thumbenabledimg", "off"}, {"orientation", "vertical"},
                       {"initialvalue", "50"}}),
            S_OK);
  const KeyEvent up = Key(kKeyUp);
  const KeyEvent down = Key(kKeyDown);
  const KeyEvent left = Key(kKeyLeft);
  // On a vertical slider Up raises the value and Down lowers it: 50 to 60, then two pages down to
  // 40, while Left is refused.
  EXPECT_EQ(vertical->OnKeyDown(&up), S_OK);
  EXPECT_DOUBLE_EQ(vertical->GetValue(), 60.0);
  EXPECT_EQ(vertical->OnKeyDown(&down), S_OK);
  EXPECT_EQ(vertical->OnKeyDown(&down), S_OK);
  EXPECT_DOUBLE_EQ(vertical->GetValue(), 40.0);
  EXPECT_EQ(vertical->OnKeyDown(&left), E_FAIL);
  vertical->ReleaseResources();
}

TEST_F(SliderTest, EachWheelNotchForwardLowersTheValueByOne) {
  ASSERT_EQ(Make({{"initialvalue", "50"}}), S_OK);
  // The cases run on one slider, so each starts from the value before it. A notch is 120: one
  // forward takes 50 to 49, three back give 52, half a notch moves nothing, and two forward give
  // 50.
  const struct {
    LONG delta;
    double value;
  } cases[] = {{120, 49.0}, {-360, 52.0}, {60, 52.0}, {240, 50.0}};
  for (const auto& c : cases) {
    const MouseWheelEvent wheel{10, 10, c.delta};
    EXPECT_EQ(slider_->OnMouseWheel(&wheel), S_OK);
    EXPECT_DOUBLE_EQ(slider_->GetValue(), c.value) << c.delta;
  }
}

TEST_F(SliderTest, AHeldTrackPagesTowardThePointerAndNeverBack) {
  ASSERT_EQ(Make({{"initialvalue", "50"}, {"_vyn_snapthumbtomouse", "false"}}), S_OK);
  // x 19 is the value 13.3: four pages down pass it, and the press stops.
  const MouseEvent press{19, 10, kMouseLeft};
  slider_->Track()->OnButtonDown(&press);
  EXPECT_EQ(timer_->calls.back(), "start");
  // Six ticks are more than the four pages need, so the extra ones show that paging has stopped.
  // At 10 the thumb is past 13.3 and does not turn back up to 20.
  for (int tick = 0; tick < 6; ++tick) timer_->Tick();
  EXPECT_DOUBLE_EQ(slider_->GetValue(), 10.0);
  EXPECT_EQ(TakeEvents(), (Events{"changed 40", "page down", "changed 30", "page down", "changed 20", "page down",
                                  "changed 10", "page down"}));
  // The direction stays set while the button is held, even though the paging has come to rest; the
  // release clears it and stops the timer.
  EXPECT_EQ(slider_->PagingDirection(), Slider::kPagingDown);

  slider_->Track()->OnButtonUp(&press);
  EXPECT_EQ(slider_->PagingDirection(), Slider::kPagingNone);
  EXPECT_FALSE(timer_->running);
  // A late tick after the release must not page again.
  timer_->Tick();
  EXPECT_EQ(TakeEvents(), Events{});
}

TEST_F(SliderTest, ASnappingTrackMovesTheThumbToThePress) {
  ASSERT_EQ(Make({}), S_OK);
  // Snapping is on without the attribute. Pixel 39 is 24 past the start, and 24 / 30 of 100 is 80.
  const MouseEvent press{39, 10, kMouseLeft};
  slider_->Track()->OnButtonDown(&press);
  slider_->Track()->OnButtonUp(&press);
  EXPECT_EQ(TakeEvents(), (Events{"began", "changed 80", "ended"}));
  // Just the left button moves the thumb: a right press at another place reports nothing.
  const MouseEvent right{20, 10, kMouseRight};
  slider_->Track()->OnButtonDown(&right);
  EXPECT_EQ(TakeEvents(), Events{});
}

TEST_F(SliderTest, APressOnEitherPartFocusesAFocusableSlider) {
  const MouseEvent press{20, 10, kMouseLeft};
  for (const char* focusable : {"true", "false"}) {
    SCOPED_TRACE(focusable);
    // The host's call log is shared by both rounds, so it is emptied before each.
    host.services->calls.clear();
    Made<Slider> slider;
    ASSERT_EQ(Configure(slider, "slider",
                        {{"trackenabledimg", "up"}, {"thumbenabledimg", "off"}, {"focusable", focusable}}),
              S_OK);
    slider->Thumb()->OnButtonDown(&press);
    slider->Thumb()->OnButtonUp(&press);
    slider->Track()->OnButtonDown(&press);
    slider->Track()->OnButtonUp(&press);
    const auto calls = host.services->CallsFor(slider.unknown());
    const auto focused = std::count(calls.begin(), calls.end(), "SetFocus");
    // One press on the thumb and one on the track make two focus requests in the slider's own
    // name, or none when it is not focusable.
    EXPECT_EQ(focused, std::string(focusable) == "true" ? 2 : 0);
    slider->ReleaseResources();
  }
}

TEST_F(SliderTest, TheThumbFollowsADragFromWhereItWasGrabbed) {
  ASSERT_EQ(Make({{"initialvalue", "50"}}), S_OK);
  // The thumb spans x 15..45 of the slider; grabbed 4 px right of its centre.
  const MouseEvent grab{19, 8, kMouseLeft};
  const MouseEvent moved{25, 30, kMouseLeft};
  slider_->Thumb()->OnButtonDown(&grab);
  slider_->Thumb()->OnMouseMove(&moved);
  // Thumb events count from the thumb's own corner. With the corner at 15, x 25 is pixel 40 of the
  // slider; less the 4 px of the grab, the centre goes to 36, and 21 / 30 of 100 is 70. The y of
  // 30 lies below the thumb and makes no difference.
  EXPECT_DOUBLE_EQ(slider_->GetValue(), 70.0);
  // The thumb moved with the value: the same point is now 6 px further left.
  const MouseEvent released{19, 30, kMouseLeft};
  slider_->Thumb()->OnButtonUp(&released);
  EXPECT_DOUBLE_EQ(slider_->GetValue(), 70.0);
  EXPECT_EQ(TakeEvents(), (Events{"began", "changed 70", "ended"}));
  EXPECT_FALSE(slider_->Thumb()->IsPressed());
}

// What a disabled slider shows must stay what its owner set: the user's
// input moves nothing and reports nothing, until it is enabled again.
TEST_F(SliderTest, ADisabledSliderTakesNoInputOfTheUser) {
  ASSERT_EQ(Make({{"initialvalue", "50"}}), S_OK);
  const MouseEvent grab{19, 8, kMouseLeft};
  const MouseEvent moved{25, 30, kMouseLeft};
  const MouseEvent released{19, 30, kMouseLeft};  // where the moved thumb was grabbed
  const MouseEvent track{39, 10, kMouseLeft};
  const MouseWheelEvent wheel{10, 10, 120};
  const KeyEvent end = Key(kKeyEnd);
  // Both rounds send the same input, so the silence of the disabled slider cannot come from input
  // that would do nothing anyway.
  const auto tryAll = [&] {
    slider_->Thumb()->OnButtonDown(&grab);
    slider_->Thumb()->OnMouseMove(&moved);
    slider_->Thumb()->OnButtonUp(&released);
    slider_->Track()->OnButtonDown(&track);
    slider_->Track()->OnButtonUp(&track);
    slider_->OnMouseWheel(&wheel);
    slider_->OnKeyDown(&end);
  };
  slider_->SetEnabled(FALSE);
  tryAll();
  EXPECT_DOUBLE_EQ(slider_->GetValue(), 50.0);
  EXPECT_EQ(TakeEvents(), Events{});
  EXPECT_FALSE(slider_->Thumb()->IsPressed());

  slider_->SetEnabled(TRUE);
  // The inputs build on one another: the drag takes 50 to 70, the press on the track snaps to 80,
  // one wheel notch gives 79 and End gives 100.
  tryAll();
  EXPECT_DOUBLE_EQ(slider_->GetValue(), 100.0);
  EXPECT_EQ(TakeEvents(), (Events{"began", "changed 70", "ended", "began", "changed 80", "ended", "changed 79",
                                  "changed 100"}));
}

TEST_F(SliderTest, AttributeFaultsAreReportedAndTheValueIsKeptInRange) {
  struct Case {
    Attributes attributes;
    std::string report;
    double value;
  };
  // An inverted range also puts the initial value (its minimum) above the
  // maximum; the minimum wins.
  const Case cases[] = {
      {{{"minvalue", "10"}, {"maxvalue", "0"}}, "slider must have minvalue < maxvalue", 10.0},
      {{{"minvalue", "10"}, {"initialvalue", "5"}}, "slider must have minvalue < initialvalue", 10.0},
      {{{"initialvalue", "150"}}, "slider must have initialvalue < maxvalue", 100.0},
      {{{"orientation", "function"}}, "slider : function orientation not supported", 0.0},
      {{{"orientation", "diagonal"}}, "slider : illegal value for orientation attribute - diagonal", 0.0},
      {{{"_vyn_direction", "sideways"}}, "slider: illegal value for direction attribute - sideways", 0.0},
      // Numbers are the whole text: the default stays.
      {{{"minvalue", "12abc"}, {"initialvalue", "5"}}, "slider has incorrect or invalid value for minvalue", 5.0},
      {{{"maxvalue", "nan"}, {"initialvalue", "50"}}, "slider has incorrect or invalid value for maxvalue", 50.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    // Reports gather in the host across cases, and the check below reads the first one.
    host.errors->reports.clear();
    Attributes attributes = c.attributes;
    attributes.insert(attributes.begin(), {{"trackenabledimg", "up"}, {"thumbenabledimg", "off"}});
    Made<Slider> slider;
    // A bad attribute is reported but does not fail Configure: the slider is still made, with a
    // usable value.
    EXPECT_EQ(Configure(slider, "slider", attributes), S_OK);
    ASSERT_FALSE(host.errors->reports.empty());
    // One case can raise more than one report, as the inverted range does for its initial value,
    // so just the first is compared.
    EXPECT_EQ(host.errors->reports[0].message + host.errors->reports[0].detail, c.report);
    EXPECT_DOUBLE_EQ(slider->GetValue(), c.value);
    slider->ReleaseResources();
  }
  host.errors->reports.clear();
  Made<Slider> bare;
  EXPECT_EQ(Configure(bare, "slider", {}), S_OK);
  EXPECT_EQ(Reports().size(), 2u);  // both required images
  bare->ReleaseResources();
}

// Without a focus image the focused track asks the surface for the focus
// marker over its whole face, the same marker the buttons use.
TEST_F(SliderTest, TheFocusedTrackShowsTheFocusImageOrElseTheFocusMarker) {
  struct Case {
    Attributes attributes;
    bool focused;
    bool enabled;
    int markers;
    int focusImages;
  };
  const Case cases[] = {
      {{}, true, true, 1, 0},
      {{{"trackfocusimg", "focus"}}, true, true, 0, 1},
      {{}, false, true, 0, 0},
      {{}, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.attributes.size() << c.focused << c.enabled);
    Attributes attributes = c.attributes;
    attributes.insert(attributes.begin(), {{"trackenabledimg", "up"}, {"thumbenabledimg", "off"}});
    Made<Slider> slider;
    ASSERT_EQ(Configure(slider, "slider", attributes), S_OK);
    // Focus is taken before the slider is disabled, so the last case has a track that was focused
    // and then disabled: it shows neither marker nor image.
    if (c.focused) slider->TakeFocus();
    if (!c.enabled) slider->SetEnabled(FALSE);
    // Draws the track alone, so nothing the thumb draws is counted.
    const std::vector<std::string> calls = Draw(slider->Track()->Identity());
    const auto markers = std::count_if(calls.begin(), calls.end(),
                                       [](const std::string& call) { return call.rfind("marker 0,0,", 0) == 0; });
    // Image 23 is "focus" in the fixture's table.
    const auto focusImages = std::count_if(calls.begin(), calls.end(),
                                           [](const std::string& call) { return call.rfind("image 23 ", 0) == 0; });
    EXPECT_EQ(markers, c.markers);
    EXPECT_EQ(focusImages, c.focusImages);
    slider->ReleaseResources();
  }
}

}  // namespace
