// The meters' 3D edge and the mapping of a level to the unlit part of a bar.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "FakeHostServices.h"
#include "kestrin/AudioLevels.h"
#include "kestrin/Border3D.h"

namespace {

using testsupport::MakeFake;
using testsupport::RecordingSurface;

// Gives the calls a border makes on a surface, in drawing order. Each is written as left, top,
// right, bottom and the color in hexadecimal, with right and bottom exclusive.
std::vector<std::string> Drawn(const BorderElement& border) {
  auto surface = MakeFake<RecordingSurface>();
  surface->geometry = true;
  border.Draw(surface.Get());
  return surface->calls;
}

// The edge is two rings, each one pixel wide. Top and left lines stop a pixel short, so the
// corners at their far ends belong to the right and bottom lines: the outer top ends at 9, the
// outer bottom at 10.
TEST(Border3D, SunkenAndRaisedEdgesOnTenByTen) {
  const Border3D sunken(0, 0, 10, 10, BorderElement::kSunken, 0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF);
  EXPECT_EQ(Drawn(sunken), (std::vector<std::string>{
                               "fill 0,0,9,1 808080",  // outer top: 9 wide
                               "fill 0,0,1,9 808080",
                               "fill 1,1,8,2 0",
                               "fill 1,1,2,8 0",
                               "fill 1,8,9,9 c0c0c0",
                               "fill 8,1,9,8 c0c0c0",
                               "fill 0,9,10,10 ffffff",  // outer bottom: the full 10
                               "fill 9,0,10,9 ffffff",
                           }));
  // The colors 1 to 4 name the constructor argument used. From outer top to outer bottom a raised
  // edge takes them in the order 4, 3, 2, 1.
  const Border3D raised(5, 7, 15, 17, BorderElement::kRaised, 1, 2, 3, 4);
  const std::vector<std::string> raisedCalls = Drawn(raised);
  ASSERT_EQ(raisedCalls.size(), 8u);
  EXPECT_EQ(raisedCalls[0], "fill 5,7,14,8 4");
  EXPECT_EQ(raisedCalls[2], "fill 6,8,13,9 3");
  EXPECT_EQ(raisedCalls[4], "fill 6,15,14,16 2");
  EXPECT_EQ(raisedCalls[6], "fill 5,16,15,17 1");

  // Two rings take two pixels off each side: 5 + 2, 7 + 2, 15 - 2 and 17 - 2.
  const RECT inner = raised.GetInnerRect();
  EXPECT_EQ((std::vector<long>{inner.left, inner.top, inner.right, inner.bottom}),
            (std::vector<long>{7, 9, 13, 15}));
  sunken.Draw(nullptr);  // nothing to draw on
}

// The fraction is the unlit part, so 1 is a dark bar. A level of -15.5 over a floor of -31 is
// halfway and gives 0.5; levels outside the range are held at 0 or 1, and a NaN level counts as
// dark.
TEST(AudioLevels, LevelToFraction) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float level, floor, fraction;
  } cases[] = {
      {-1000.0f, -31.0f, 1.0f}, {-1000.0f, -1000.0f, 1.0f}, {-1000.0f, -6.0f, 1.0f},
      {3.0f, -31.0f, 0.0f},     {0.0f, -31.0f, 0.0f},       {-15.5f, -31.0f, 0.5f},
      {-31.0f, -31.0f, 1.0f},   {-40.0f, -31.0f, 1.0f},     {nan, -31.0f, 1.0f},
      // A floor that cannot scale: only 0 dB and above light the bar.
      {-3.0f, 0.0f, 1.0f},      {0.0f, 0.0f, 0.0f},         {-3.0f, 5.0f, 1.0f},
      {-3.0f, nan, 1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(LevelToFraction(c.level, c.floor), c.fraction) << c.level << " dB over " << c.floor;
  }
  EXPECT_TRUE(IsUsableFloor(-31.0f));
  EXPECT_FALSE(IsUsableFloor(0.0f));
  EXPECT_FALSE(IsUsableFloor(nan));
}

}  // namespace
