/*
 * Tests area borders as plain rectangles and colours, and scrollable areas by building them from
 * markup in a hosted layout and measuring their children. The layout tests check how free width is
 * shared and when a vertical scroll bar takes space from the content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostedLayout.h"
#include "excomponents/areas/AreaBorder.h"
#include "interfaces/Component.h"
#include "interfaces/ControlState.h"
#include "interfaces/GridFamily.h"

namespace {

struct Band {
  RECT rect;
  bool borderColour;
};

// Thickness 3 splits into an outer band of 1 and an inner band of 2 on all four sides. The
// comparison goes by index, so the order is part of what is tested: top, left, right, bottom, with
// the inner band before the outer one on the right and bottom.
TEST(AreaBorder, ASunkenBorderOfThreeHasOuterBandsOfOneAndInnerBandsOfTwo) {
  constexpr COLORREF kColour = 0x123456;
  const auto bands = AreaBorderBands({100, 50}, 3, kColour, true);
  const std::vector<RECT> expected = {
      {0, 0, 100, 1},   {0, 1, 100, 3},  {0, 1, 1, 50},  {1, 1, 3, 50},
      {97, 1, 99, 50},  {99, 0, 100, 50}, {1, 47, 99, 49}, {0, 49, 100, 50},
  };
  // Must stop the test on a mismatch, since the loop indexes expected by the size of bands.
  ASSERT_EQ(bands.size(), expected.size());
  for (size_t i = 0; i < bands.size(); ++i) {
    EXPECT_TRUE(EqualRect(&bands[i].rect, &expected[i])) << "band " << i;
  }
  EXPECT_EQ(bands[1].colour, kColour);  // the top inner band only
  EXPECT_EQ(bands[3].colour, GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(bands[5].colour, GetSysColor(COLOR_BTNHIGHLIGHT));

  // Without the sunken look there is one band per side, all in the given colour; a thickness of 0
  // gives no bands.
  const auto flat = AreaBorderBands({100, 50}, 3, kColour, false);
  ASSERT_EQ(flat.size(), 4u);
  for (const AreaBand& band : flat) EXPECT_EQ(band.colour, kColour);
  EXPECT_TRUE(AreaBorderBands({100, 50}, 0, kColour, true).empty());
}

class ScrollableAreaTest : public gridtest::HostedLayout {
 protected:
  // An id that is not found gives a zero size, so a failed lookup shows up as a wrong number
  // rather than a crash. PositionOf does the same.
  SIZE SizeOf(IUnknown* root, const char* id) {
    SIZE size{};
    if (const auto placed = Find<IOstrelComponent>(root, id); placed.IsSet()) placed->GetSize(&size);
    return size;
  }
  POINT PositionOf(IUnknown* root, const char* id) {
    POINT position{};
    if (const auto placed = Find<IOstrelComponent>(root, id); placed.IsSet()) placed->GetPosition(&position);
    return position;
  }
};

// The range of 0 to 0 leaves nothing to scroll, so the bar starts out as not needed.
constexpr char kVerticalBar[] =
    R"(<o:scrollbar id="bar" orientation="vertical" minvalue="0" maxvalue="0" initialvalue="0"
         trackenabledimg="sb_vtrack" thumbenabledimg="sb_vthumb" sbdecenabledimg="sb_up" sbincenabledimg="sb_down"/>)";

// The border takes 2 on both sides, leaving 104 - 4 = 100 across and 60 - 4 = 56 down. 100 / 3 is
// 33 with 1 left over, which goes to the last child; that child starts at 2 + 33 + 33 = 68.
TEST_F(ScrollableAreaTest, ThreeChildrenShareAHundredFreePixelsAs33And33And34) {
  auto area = Build(R"(<o:scrollablearea left="0" top="0" width="104" height="60" border="2">
                         <o:statictext id="a" text="a"/><o:statictext id="b" text="b"/><o:statictext id="c" text="c"/>
                       </o:scrollablearea>)");
  ASSERT_TRUE(area.IsSet());
  // Without bars the children are laid out once the area is sized.
  FaceOf<IOstrelComponent>(area.Get())->SetSize({104, 60});
  EXPECT_EQ(SizeOf(area.Get(), "a").cx, 33);
  EXPECT_EQ(SizeOf(area.Get(), "b").cx, 33);
  EXPECT_EQ(SizeOf(area.Get(), "c").cx, 34);
  EXPECT_EQ(PositionOf(area.Get(), "c").x, 68);
  EXPECT_EQ(SizeOf(area.Get(), "a").cy, 56);
}

TEST_F(ScrollableAreaTest, AVerticalBarThatIsNotNeededKeepsItsPlaceOnlyWithDisableNoScroll) {
  for (const bool keep : {true, false}) {
    auto area = Build(std::string(R"(<o:scrollablearea left="0" top="0" width="204" height="60" border="2" disablenoscroll=")") +
                      (keep ? "true" : "false") + "\">" + kVerticalBar +
                      R"(<o:statictext id="content" text="x"/></o:scrollablearea>)");
    ASSERT_TRUE(area.IsSet());
    // Inside the border there are 204 - 4 = 200 pixels. The bar is 15 wide, so the content gets
    // 185 when the bar's place is kept and 200 when it is not.
    EXPECT_EQ(SizeOf(area.Get(), "content").cx, keep ? 200 - 15 : 200) << keep;
    const auto bar = Find<IOstrelComponent>(area.Get(), "bar");
    EXPECT_EQ(bar->IsVisible() != FALSE, keep) << keep;
  }
}

TEST_F(ScrollableAreaTest, ABarWhoseRangeOpensTakesItsPlaceAndHandsItsModelOn) {
  auto area = Build(std::string(R"(<o:scrollablearea left="0" top="0" width="204" height="60" border="2">)") + kVerticalBar +
                    R"(<o:statictext id="content" text="x"/></o:scrollablearea>)");
  ASSERT_TRUE(area.IsSet());
  const auto model = FaceOf<IScrollModel>(area.Get());
  ASSERT_TRUE(model.IsSet());
  InterfacePtr<IRangeControl> bar;
  ASSERT_EQ(model->GetVerticalBar(bar.Receive()), S_OK);
  EXPECT_EQ(model->GetHorizontalBar(bar.Receive()), E_FAIL);
  EXPECT_EQ(model->GetVerticalBar(nullptr), E_INVALIDARG);
  // Fetched again because the failing horizontal request was given the same pointer to fill.
  ASSERT_EQ(model->GetVerticalBar(bar.Receive()), S_OK);
  FaceOf<IValueControl>(bar.Get())->SetRange(0, 10);
  // The range is changed on the bar itself; this call is what has the area take notice and lay out
  // again.
  model->UpdateVerticalBar();
  EXPECT_EQ(SizeOf(area.Get(), "content").cx, 200 - 15);
  // The bar stands against the inner side of the right border: 204 - 2 - 15 = 187.
  EXPECT_EQ(PositionOf(area.Get(), "bar").x, 204 - 2 - 15);
}

}  // namespace
