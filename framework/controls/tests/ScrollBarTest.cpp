/*
 * Checks how a scroll bar divides its length between two arrows and a track, and how it drives
 * them as child components. The layout tests call LayOutScrollBar directly with plain sizes. The
 * others build a bar through a site that offers a component builder, a timer and a notifier, press
 * its arrows by mouse records and let the fake timer tick by hand. The bar's listener then sees
 * value and line events as coming from the bar itself.
 */
#include <gtest/gtest.h>

#include "SelfDrawnFixture.h"
#include "TableBuilder.h"
#include "ValueControlFakes.h"
#include "controls/values/NotifierComponent.h"
#include "controls/buttons/PushButton.h"
#include "controls/values/ScrollBar.h"
#include "controls/values/Slider.h"

namespace {

using namespace selfdrawn;
using testsupport::FakeRef;
using testsupport::MakeFake;

using Events = std::vector<std::string>;

// Reduces a rectangle to its start and end along the bar, so one expected text serves both
// orientations.
std::string Span(const RECT& rect, bool vertical) {
  return vertical ? std::to_string(rect.top) + ".." + std::to_string(rect.bottom)
                  : std::to_string(rect.left) + ".." + std::to_string(rect.right);
}

TEST(ScrollBarLayoutTest, ArrowsShrinkInProportionAndTakeTheirPlaceByPosition) {
  struct Case {
    const char* name;
    bool vertical;
    long length;
    long arrows;
    SIZE increment;
    SIZE decrement;
    const char* spans;  // decrement, track, increment along the axis
  };
  // Two arrows of 20 want 40 of the 30 pixels, so each gets 30 * 20 / 40 = 15 and the track is
  // left empty at 15..15. Wanted sizes of 10 and 30 in 20 pixels become 5 and 15. Only the arrow's
  // size along the axis counts: a height of 40 in a horizontal bar changes nothing. At "minend"
  // and "maxend" the decrement arrow still comes before the increment arrow.
  const Case cases[] = {
      {"30 high, 20 px arrows", true, 30, kArrowsSplit, {16, 20}, {16, 20}, "0..15 15..15 15..30"},
      {"30 wide, 20 px arrows", false, 30, kArrowsSplit, {20, 7}, {20, 40}, "0..15 15..15 15..30"},
      {"uneven arrows squeezed", false, 20, kArrowsSplit, {30, 5}, {10, 5}, "0..5 5..5 5..20"},
      {"split", true, 100, kArrowsSplit, {16, 20}, {16, 20}, "0..20 20..80 80..100"},
      {"minend", true, 100, kArrowsAtMinimum, {16, 20}, {16, 20}, "0..20 40..100 20..40"},
      {"maxend", true, 100, kArrowsAtMaximum, {16, 20}, {16, 20}, "60..80 0..60 80..100"},
      {"maxend across", false, 100, kArrowsAtMaximum, {10, 16}, {20, 16}, "70..90 0..70 90..100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RECT bounds = c.vertical ? RECT{0, 0, 16, c.length} : RECT{0, 0, c.length, 16};
    const ScrollBarParts parts = LayOutScrollBar(bounds, c.vertical, c.arrows, c.increment, c.decrement);
    EXPECT_EQ(Span(parts.decrement, c.vertical) + " " + Span(parts.track, c.vertical) + " " +
                  Span(parts.increment, c.vertical),
              c.spans);
    // Every part spans the bar across its axis.
    for (const RECT& part : {parts.decrement, parts.track, parts.increment}) {
      // 16 is the bar's own breadth, whatever size the arrow has in that direction.
      EXPECT_EQ(c.vertical ? part.right - part.left : part.bottom - part.top, 16);
    }
  }
}

class ScrollBarTest : public SelfDrawnTest {
 protected:
  // The bar gets its parts and services through the site, so the classes and services are
  // registered before any test can configure it.
  ScrollBarTest() {
    builder_.Register<PushButton>("pushbutton");
    builder_.Register<Slider>("slider");
    host.site->Provide(CLSID_ComponentBuilder, builder_);
    host.site->Provide(CLSID_TimerService, timer_);
    host.site->Provide(CLSID_NotifierComponent, valuefakes::MakeNotifier(timer_).Get());
  }
  // Runs in the destructor's body, while the site, builder and timer still exist for the bar to
  // let go of.
  ~ScrollBarTest() override { bar_->ReleaseResources(); }

  // A vertical bar 16 x 100 with 16 x 20 arrows ("off"/"on" are 30 x 16).
  HRESULT Make(Attributes attributes) {
    attributes.insert(attributes.begin(), {{"trackenabledimg", "up"},
                                           {"thumbenabledimg", "off"},
                                           {"sbincenabledimg", "on"},
                                           {"sbdecenabledimg", "off"},
                                           {"orientation", "vertical"},
                                           {"width", "30"},
                                           {"height", "100"}});
    // The site comes before Configure, which needs the builder found through it. The listener is
    // added last, so the log starts with what a test does and not with the initial value.
    bar_->SetSite(site_);
    auto element = Element("scrollbar", attributes);
    const HRESULT hr = bar_->Configure(element.Get());
    bar_->AddListener(log_);
    return hr;
  }
  static InterfacePtr<IMouseInput> Input(IUnknown* part) {
    InterfacePtr<IMouseInput> input;
    input.QueryFrom(part);
    return input;
  }
  // A part that is missing or is no component counts as not enabled, so a check for true also
  // proves that the part exists.
  static bool Enabled(IUnknown* part) {
    InterfacePtr<IOstrelComponent> component;
    component.QueryFrom(part);
    return component.IsSet() && component->IsEffectivelyEnabled();
  }

  // Declared ahead of builder_, which is initialised from it.
  FakeRef<valuefakes::ElementMakingSite> site_ =
      MakeFake<valuefakes::ElementMakingSite>(static_cast<IUnknown*>(host.site));
  testsupport::TableBuilder builder_{static_cast<IUnknown*>(site_)};
  FakeRef<valuefakes::SinkTimer> timer_ = MakeFake<valuefakes::SinkTimer>();
  FakeRef<valuefakes::ValueEventLog> log_ = MakeFake<valuefakes::ValueEventLog>();
  Made<ScrollBar> bar_;
};

TEST_F(ScrollBarTest, BuildsItsArrowsAndTrackAndLaysThemOutAlongItsAxis) {
  ASSERT_EQ(Make({{"sbposition", "maxend"}}), S_OK);
  // Three parts are built, each with result 0, S_OK: the track is a slider and both arrows are
  // push buttons.
  EXPECT_EQ(builder_.calls(), (Events{"pushbutton: 00000000", "slider: 00000000", "pushbutton: 00000000"}));
  // The arrows are 16 pixels high, so 100 - 32 = 68 is left for the track. With "maxend" the track
  // comes first, then the decrement arrow to 84 and the increment arrow to 100.
  const struct {
    IUnknown* part;
    RECT bounds;
  } cases[] = {{bar_->Track(), {0, 0, 30, 68}},
               {bar_->DecrementArrow(), {0, 68, 30, 84}},
               {bar_->IncrementArrow(), {0, 84, 30, 100}}};
  for (const auto& c : cases) {
    InterfacePtr<IOstrelComponent> component;
    ASSERT_EQ(component.QueryFrom(c.part), S_OK);
    POINT position{};
    SIZE size{};
    component->GetPosition(&position);
    component->GetSize(&size);
    EXPECT_EQ(RectText(RECT{position.x, position.y, position.x + size.cx, position.y + size.cy}),
              RectText(c.bounds));
  }
  // The track's minimum is at the top, beside the decrement arrow.
  InterfacePtr<IUnknown> track(bar_->Track());
  // These unchecked casts hold because the fixture registered Slider for "slider"; with another
  // class behind that name they would be invalid.
  auto* slider = static_cast<Slider*>(static_cast<AggregatableObject*>(track.Get()));
  EXPECT_LT(slider->PixelOfValue(0.0), slider->PixelOfValue(100.0));
}

TEST_F(ScrollBarTest, AHeldArrowStepsByTheIncrementUntilReleased) {
  ASSERT_EQ(Make({{"increment", "5"}, {"initialvalue", "50"}}), S_OK);
  const MouseEvent press{2, 2, kMouseLeft};
  Input(bar_->IncrementArrow())->OnMouseEnter(&press);
  Input(bar_->IncrementArrow())->OnButtonDown(&press);
  // The press makes the first step, 50 to 55, and the tick repeats it to 60 because the arrow is
  // still held. In both steps the value change is raised before the line event.
  timer_->Tick();
  EXPECT_EQ(log_->events, (Events{"changed 55", "line up", "changed 60", "line up"}));
  // Listeners get the bar as the sender, not the arrow that was pressed.
  for (IUnknown* sender : log_->senders) EXPECT_EQ(sender, bar_.unknown());
  Input(bar_->IncrementArrow())->OnButtonUp(&press);
  // A tick after the release must change nothing, so the value stays at 60.
  timer_->Tick();
  EXPECT_DOUBLE_EQ(bar_->GetValue(), 60.0);

  log_->events.clear();
  Input(bar_->DecrementArrow())->OnMouseEnter(&press);
  Input(bar_->DecrementArrow())->OnButtonDown(&press);
  // Pressed and released with no tick between, so there is one step down from 60 to 55.
  Input(bar_->DecrementArrow())->OnButtonUp(&press);
  EXPECT_EQ(log_->events, (Events{"changed 55", "line down"}));
}

TEST_F(ScrollBarTest, AnEmptyRangeDisablesItsPartsButNotItself) {
  ASSERT_EQ(Make({}), S_OK);
  // The parts are disabled while the bar stays enabled, unlike the progress bar, which disables
  // itself on an empty range. A range with some length enables the parts again.
  EXPECT_EQ(bar_->SetRange(5.0, 5.0), S_OK);
  for (IUnknown* part : {bar_->DecrementArrow(), bar_->Track(), bar_->IncrementArrow()}) EXPECT_FALSE(Enabled(part));
  EXPECT_TRUE(bar_->IsEffectivelyEnabled());
  EXPECT_EQ(bar_->SetRange(0.0, 10.0), S_OK);
  for (IUnknown* part : {bar_->DecrementArrow(), bar_->Track(), bar_->IncrementArrow()}) EXPECT_TRUE(Enabled(part));
  EXPECT_EQ(bar_->SetRange(3.0, 2.0), E_INVALIDARG);
  EXPECT_EQ(bar_->SetIncrement(-1.0), E_INVALIDARG);
  EXPECT_EQ(bar_->SetPageIncrement(-1.0), E_INVALIDARG);
  // The refused calls left the default steps of 1 and 10 untouched.
  EXPECT_DOUBLE_EQ(bar_->GetIncrement(), 1.0);
  EXPECT_DOUBLE_EQ(bar_->GetPageIncrement(), 10.0);
}

TEST_F(ScrollBarTest, StepsOfZeroOrLessOrNoNumberAreReportedAndTheDefaultsKept) {
  ASSERT_EQ(Make({{"increment", "-5"}, {"pageincrement", "2x"}}), S_OK);
  // "2x" starts with a digit but is no number as a whole. In the layout such steps are reported
  // and Configure still succeeds, while the setters refuse a negative step with E_INVALIDARG.
  EXPECT_EQ(Reports(), (std::vector<std::string>{"scrollbar has incorrect or invalid value for pageincrement",
                                                 "scrollbar has incorrect or invalid value for increment"}));
  EXPECT_DOUBLE_EQ(bar_->GetIncrement(), 1.0);
  EXPECT_DOUBLE_EQ(bar_->GetPageIncrement(), 10.0);
}

TEST_F(ScrollBarTest, MissingImagesAreEachReportedAndFailConfigure) {
  Made<ScrollBar> bar;
  // One bad position and three missing attributes give four reports in a single run, so checking
  // does not stop at the first fault. No part has been built when Configure fails.
  EXPECT_EQ(Configure(bar, "scrollbar", {{"trackenabledimg", "up"}, {"sbposition", "middle"}}), E_FAIL);
  const std::vector<std::string> reports = Reports();
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_NE(reports[0].find("sbposition"), std::string::npos);
  for (size_t i = 1; i < reports.size(); ++i) {
    EXPECT_NE(reports[i].find(" is missing required attribute: "), std::string::npos) << reports[i];
  }
  EXPECT_TRUE(builder_.calls().empty());
}

}  // namespace
