/*
 * Builds container areas from markup and checks what they draw and how they size their child.
 * Drawing goes into a log whose entries name the operation, rectangle and colour, so the tests
 * compare both the calls and their order. The last test resizes an area and changes its limits
 * through the interfaces it offers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostedLayout.h"
#include "interfaces/Component.h"
#include "interfaces/Layout.h"
#include "interfaces/StaticControls.h"
#include "interfaces/VisualComponentFaces.h"
#include "support/DrawLog.h"

namespace {

class ContainerAreaTest : public gridtest::HostedLayout {
 protected:
  std::vector<std::string> Drawn(IUnknown* area) {
    auto log = testsupport::MakeFake<DrawLog>();
    const RECT all{0, 0, 80, 40};
    FaceOf<IVisualComponent>(area)->Draw(log.Get(), &all);
    return log->calls;
  }
};

TEST_F(ContainerAreaTest, ABorderOfThreeAloneDrawsABlackFrameOfThreePixels) {
  const auto area = Build(R"(<o:containerarea left="0" top="0" width="80" height="40" border="3"/>)");
  ASSERT_TRUE(area.IsSet()) << Reports();
  // The edges come as top, left, right and bottom, and overlap at the corners: 80 - 3 = 77 and 40
  // - 3 = 37 start the last two.
  EXPECT_EQ(Drawn(area.Get()), (std::vector<std::string>{"fill 0,0,80,3 000000", "fill 0,0,3,40 000000",
                                                          "fill 77,0,80,40 000000", "fill 0,37,80,40 000000"}));
}

TEST_F(ContainerAreaTest, ASmallerImageSitsAtTheTopLeftOverTheColour) {
  const auto area = Build(R"x(<o:containerarea left="0" top="0" width="80" height="40" background="sb_up"
                               bgcolor="rgb(255,0,0)" bordercolor="rgb(0,0,255)" border="1"/>)x");
  ASSERT_TRUE(area.IsSet()) << Reports();
  long image = -1;
  ASSERT_EQ(FaceOf<IImageProperty>(area.Get())->GetImage(&image), S_OK);
  const auto calls = Drawn(area.Get());
  // Six calls are the colour, the image and four border edges.
  ASSERT_EQ(calls.size(), 6u);
  // Colours are logged with blue first, so rgb(255,0,0) appears as 0000ff.
  EXPECT_EQ(calls[0], "fill 0,0,80,40 0000ff");
  EXPECT_EQ(calls[1], "image " + std::to_string(image) + " 0,0,16,16");
  EXPECT_EQ(calls[2], "fill 0,0,80,1 ff0000");
}

// 120 by 60 lies inside the area's limits, and the child's large maxsize lets it follow to the
// full width.
TEST_F(ContainerAreaTest, ChildrenFillTheAreaAndTheLimitsCanBeSet) {
  const auto area = Build(R"(<o:containerarea left="0" top="0" width="80" height="40" minsize="20,10" maxsize="300,200">
                               <o:statictext id="text" text="inside" maxsize="1000,1000"/></o:containerarea>)");
  ASSERT_TRUE(area.IsSet()) << Reports();
  FaceOf<IOstrelComponent>(area.Get())->SetSize({120, 60});
  SIZE size{};
  Find<IOstrelComponent>(area.Get(), "text")->GetSize(&size);
  EXPECT_EQ(size.cx, 120);
  const auto limits = FaceOf<IVYNUIVariableSizeConstraints>(area.Get());
  ASSERT_TRUE(limits.IsSet());
  limits->SetMinSize({50, 50});
  SIZE minimum{};
  FaceOf<ISizeConstraints>(area.Get())->GetMinSize(&minimum);
  EXPECT_EQ(minimum.cx, 50);
}

}  // namespace
