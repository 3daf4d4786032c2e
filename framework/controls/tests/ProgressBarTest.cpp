/*
 * Configures progress bars from layout attributes and checks what they draw, what they report and
 * which value and range they keep. Make adds the three track images to a test's own attributes;
 * Draw then returns the painting as text lines that name the image id and rectangle, and Reports
 * returns the messages raised. Values from the layout and values set later are checked apart,
 * because the bar treats them differently.
 */
#include <gtest/gtest.h>

#include "SelfDrawnFixture.h"
#include "controls/values/ProgressBar.h"

namespace {

using namespace selfdrawn;

using Calls = std::vector<std::string>;

class ProgressBarTest : public SelfDrawnTest {
 protected:
  // Track "up" (id 11), filled "down" (12), disabled "grey" (14).
  HRESULT Make(Made<ProgressBar>& bar, Attributes attributes) {
    // The images go in front of the test's own attributes. Each has its own id, so a drawn line
    // shows which of the three was used.
    attributes.insert(attributes.begin(),
                      {{"trackenabledimg", "up"}, {"trackfilledimg", "down"}, {"trackdisabledimg", "grey"}});
    return Configure(bar, "progressbar", attributes);
  }
};

TEST_F(ProgressBarTest, FillsTheWholePercentOfTheValueAndStaysInsideTheTrack) {
  struct Case {
    const char* name;
    Attributes attributes;
    Calls drawn;
  };
  // The fraction is cut off before scaling: 33.9 counts as 33 percent, and 33 percent of 200
  // pixels is 66. A vertical bar of 50 pixels at 50 percent fills the lower half, 25 to 50. A part
  // with no length is not drawn, so a full bar gives one line and an empty one likewise.
  const Case cases[] = {
      {"33.9 of 200 px", {{"initialvalue", "33.9"}, {"width", "200"}},
       {"image 12 0,0,66,20 2", "image 11 66,0,200,20 2"}},
      {"vertical, from the bottom", {{"initialvalue", "50"}, {"orientation", "vertical"}, {"height", "50"}},
       {"image 12 0,25,60,50 2", "image 11 0,0,60,25 2"}},
      {"initial value above the range", {{"initialvalue", "150"}}, {"image 12 0,0,60,20 2"}},
      {"initial value below the range", {{"initialvalue", "-20"}}, {"image 11 0,0,60,20 2"}},
      {"empty range from the layout", {{"minvalue", "5"}, {"maxvalue", "5"}}, {"image 11 0,0,60,20 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Made<ProgressBar> bar;
    ASSERT_EQ(Make(bar, c.attributes), S_OK);
    EXPECT_EQ(Draw(bar.unknown()), c.drawn);
  }
}

TEST_F(ProgressBarTest, AnOutOfRangeInitialValueIsReportedAndKeptUntilSet) {
  Made<ProgressBar> bar;
  ASSERT_EQ(Make(bar, {{"initialvalue", "150"}}), S_OK);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"progressbar must have initialvalue < maxvalue"}));
  // The layout's 150 is kept as it stands, although drawing stops at the track's end. SetValue
  // does limit its argument, so 140 becomes the maximum of 100.
  EXPECT_DOUBLE_EQ(bar->GetValue(), 150.0);
  EXPECT_EQ(bar->SetValue(140.0), S_OK);
  EXPECT_DOUBLE_EQ(bar->GetValue(), 100.0);
}

TEST_F(ProgressBarTest, ARangeBoundThatIsNoNumberIsReportedAndTheDefaultKept) {
  for (const char* bound : {"minvalue", "maxvalue"}) {
    SCOPED_TRACE(bound);
    // Both passes share one host, so the first bound's report must go before the second is
    // checked.
    host.errors->reports.clear();
    Made<ProgressBar> bar;
    ASSERT_EQ(Make(bar, {{bound, "NaN"}, {"initialvalue", "30"}}), S_OK);
    EXPECT_EQ(Reports(), (std::vector<std::string>{std::string("progressbar has incorrect or invalid value for ") +
                                                   bound}));
    // Starting from -1 shows that GetRange really wrote both bounds.
    double minimum = -1.0;
    double maximum = -1.0;
    EXPECT_EQ(bar->GetRange(&minimum, &maximum), S_OK);
    EXPECT_DOUBLE_EQ(minimum, 0.0);
    EXPECT_DOUBLE_EQ(maximum, 100.0);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 30.0);
  }
}

TEST_F(ProgressBarTest, AnEmptyRangeDisablesTheBarWhichDrawsItsDisabledTrack) {
  Made<ProgressBar> bar;
  ASSERT_EQ(Make(bar, {{"initialvalue", "40"}}), S_OK);
  // The value 40 is pulled into the new range and becomes 5. An empty range set this way disables
  // the bar, while one given in the layout still drew the enabled track above.
  EXPECT_EQ(bar->SetRange(5.0, 5.0), S_OK);
  EXPECT_FALSE(bar->IsEffectivelyEnabled());
  EXPECT_DOUBLE_EQ(bar->GetValue(), 5.0);
  EXPECT_EQ(Draw(bar.unknown()), (Calls{"image 14 0,0,60,20 2"}));
  EXPECT_EQ(bar->SetRange(0.0, 10.0), S_OK);
  EXPECT_TRUE(bar->IsEffectivelyEnabled());
  EXPECT_DOUBLE_EQ(bar->GetValue(), 5.0);
  // A reversed range is refused and the earlier 0 to 10 stays in force.
  EXPECT_EQ(bar->SetRange(10.0, 0.0), E_INVALIDARG);
  double minimum = 0.0;
  double maximum = 0.0;
  EXPECT_EQ(bar->GetRange(&minimum, &maximum), S_OK);
  EXPECT_DOUBLE_EQ(maximum, 10.0);
}

TEST_F(ProgressBarTest, OrientationFaultsAreReported) {
  const struct {
    const char* value;
    const char* report;
  } cases[] = {{"function", "progressbar : function orientation not supported"},
               {"sideways", "progressbar : illegal value for orientation attribute - sideways"}};
  for (const auto& c : cases) {
    host.errors->reports.clear();
    Made<ProgressBar> bar;
    // A bad orientation is reported but does not fail Configure.
    EXPECT_EQ(Make(bar, {{"orientation", c.value}}), S_OK);
    EXPECT_EQ(Reports(), (std::vector<std::string>{c.report}));
  }
}

}  // namespace
