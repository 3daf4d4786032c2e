/*
 * Pins down the kernel's arithmetic and its limits on small frames whose results can be worked out
 * by hand. Most tests run an even first frame to fill the history, change a few pixels in a second
 * one and check the exact output, which is written over the input. The modes are bits that the
 * tests switch on singly or together: 1 smooths by median and blend, 2 repairs the first line and
 * column, 4 cores against the previous output. The plain and packed paths round and compare
 * differently, so expected values belong to one path unless a test runs both.
 */
#include "noisefilter/NoiseReductionKernel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "NoisyVideo.h"
#include "noisefilter/CoringTable.h"

namespace {

constexpr bool kPlain = false;
constexpr bool kPacked = true;

// A kernel switched on after a stream start, as its owner runs it.
struct RunningKernel {
  RunningKernel(bool packed, unsigned modes, unsigned width, unsigned height) : kernel(packed) {
    EXPECT_EQ(kernel.Reset(width, height), 1);
    kernel.SetEnabled(1);
    EXPECT_EQ(kernel.SetModes(modes), 1);
  }
  int Process(TestFrame& frame) {
    const FrameView v = frame.View();
    return kernel.ProcessFrame(v.y, v.cb, v.cr, v.lumaPitch, v.chromaPitch, v.width, v.height);
  }
  NoiseReductionKernel kernel;
};

TestFrame Uniform(unsigned width, unsigned height, uint8_t luma, uint8_t cb = 128, uint8_t cr = 128) {
  // The pitches equal the row widths, so one memset fills a whole plane without gaps between rows.
  TestFrame frame(width, height, width, width / 2);
  FrameView v = frame.View();
  std::memset(v.y, luma, static_cast<size_t>(width) * height);
  std::memset(v.cb, cb, static_cast<size_t>(width / 2) * (height / 2));
  std::memset(v.cr, cr, static_cast<size_t>(width / 2) * (height / 2));
  return frame;
}

uint8_t& Luma(TestFrame& frame, unsigned x, unsigned y) { return frame.View().Luma().Row(y)[x]; }

TEST(CoringTableTest, ShrinksSmallChangesAndPassesLargeOnes) {
  const struct {
    int change, cored;
  } cases[] = {{0, 0},  {1, 1},   {5, 1},    {6, 2},    {7, 3},    {8, 4},     {9, 6},     {10, 8},
               {11, 10}, {12, 12}, {-1, -1}, {-5, -1}, {-6, -2}, {-11, -10}, {-12, -12}};
  // Changes run from -255 to 255, and adding 255 makes them indexes from 0. The cored change is
  // added to the history: 105 against 100 is a change of 5, cored to 1, which gives 101.
  for (const auto& c : cases) EXPECT_EQ(CoringTable[c.change + 255], c.cored) << "change " << c.change;
  for (int hist : {0, 100, 255}) {
    for (int cur : {0, 40, 140, 255}) {
      // From a change of 12 upwards, in either direction, the pixel passes as it came.
      if (std::abs(cur - hist) >= 12) {
        EXPECT_EQ(CorePixel(cur, hist), cur) << hist << " -> " << cur;
      }
    }
  }
}

TEST(NoiseReductionKernelTest, CoresLumaAgainstThePreviousOutputFromTheSecondFrame) {
  const struct {
    uint8_t current, cored;
  } cases[] = {{100, 100}, {101, 101}, {103, 101}, {105, 101}, {106, 102}, {109, 106},
               {111, 110}, {112, 112}, {90, 92},   {96, 99},   {88, 88},   {250, 250}};
  RunningKernel run(kPacked, 4, 32, 8);
  TestFrame first = Uniform(32, 8, 100);
  Luma(first, 3, 3) = 103;
  ASSERT_EQ(run.Process(first), 1);
  EXPECT_EQ(Luma(first, 3, 3), 103) << "no history yet: nothing is cored";

  TestFrame second = Uniform(32, 8, 100);
  Luma(second, 3, 3) = 100;
  // Row 4 was an even 100 in the first frame, so the 103 left in the history on row 3 plays no
  // part in these cases.
  for (unsigned i = 0; i < std::size(cases); ++i) Luma(second, i, 4) = cases[i].current;
  ASSERT_EQ(run.Process(second), 1);
  for (unsigned i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Luma(second, i, 4), cases[i].cored) << "history 100, current " << int{cases[i].current};
  }
}

// A pixel of the first row takes the blend alone, on either path.
TEST(NoiseReductionKernelTest, BlendsTheFirstRowWithTheDefaults) {
  // The paths part at the limits 6, 12 and 20, which plain excludes and packed includes, and in
  // the rounding, where plain adds 3 before dividing by 8. So 106 is (106 + 100) / 2 = 103 in
  // plain but (318 + 500) / 8 = 102 in packed. At 114 both use the same weights, and 873 / 8 = 109
  // against 870 / 8 = 108 shows the rounding alone.
  const struct {
    uint8_t current, plain, packed;
  } cases[] = {{100, 100, 100}, {104, 101, 101}, {106, 103, 102}, {110, 105, 105}, {112, 107, 106},
               {114, 109, 108}, {115, 109, 109}, {120, 120, 112}, {121, 121, 121}, {125, 125, 125},
               {96, 98, 98},    {94, 97, 97}};
  for (bool packed : {kPlain, kPacked}) {
    RunningKernel run(packed, 1, 32, 8);
    TestFrame first = Uniform(32, 8, 100);
    ASSERT_EQ(run.Process(first), 1);
    TestFrame second = Uniform(32, 8, 100);
    for (unsigned i = 0; i < std::size(cases); ++i) Luma(second, 2 * i, 0) = cases[i].current;
    ASSERT_EQ(run.Process(second), 1);
    for (unsigned i = 0; i < std::size(cases); ++i) {
      EXPECT_EQ(Luma(second, 2 * i, 0), packed ? cases[i].packed : cases[i].plain)
          << (packed ? "packed" : "plain") << ", history 100, current " << int{cases[i].current};
    }
  }
}

TEST(NoiseReductionKernelTest, PackedPathMediansAGroupOnlyWhenAPixelMovedMoreThanTheMinimum) {
  RunningKernel run(kPacked, 1, 32, 8);
  NoiseKernelParams params;
  run.kernel.GetParams(&params);
  params.blendLimit1 = params.blendLimit2 = params.blendLimit3 = 0;  // the blend then keeps every pixel
  run.kernel.SetParams(params);
  TestFrame first = Uniform(32, 8, 100);
  ASSERT_EQ(run.Process(first), 1);

  TestFrame second = Uniform(32, 8, 100);
  // Only the last pixel is more than 6 away from the history, yet it brings the median to its
  // whole group of eight. In the other row no pixel exceeds 6, so that group stays as it is.
  const uint8_t movedBy7[8] = {100, 103, 100, 103, 100, 103, 100, 107};
  const uint8_t movedBy6[8] = {100, 106, 100, 106, 100, 106, 100, 106};
  for (unsigned i = 0; i < 8; ++i) {
    Luma(second, 8 + i, 3) = movedBy7[i];
    Luma(second, 16 + i, 3) = movedBy6[i];
  }
  // The first and last column stay even in a group that is smoothed.
  Luma(second, 0, 5) = 120;
  // The 120 beside it is 16 away, outside the median range of 15, and is left out. That leaves 104
  // and three times 100, whose two middle values give 100.
  Luma(second, 1, 5) = 104;
  Luma(second, 31, 5) = 120;
  Luma(second, 30, 5) = 104;
  ASSERT_EQ(run.Process(second), 1);
  for (unsigned i = 0; i < 8; ++i) {
    EXPECT_EQ(Luma(second, 8 + i, 3), 100) << "group moved by 7, pixel " << i;
    EXPECT_EQ(Luma(second, 16 + i, 3), movedBy6[i]) << "group moved by 6, pixel " << i;
  }
  EXPECT_EQ(Luma(second, 0, 5), 120);
  EXPECT_EQ(Luma(second, 1, 5), 100);
  EXPECT_EQ(Luma(second, 31, 5), 120);
  EXPECT_EQ(Luma(second, 30, 5), 100);
}

TEST(NoiseReductionKernelTest, FirstFrameAfterResetIsMedianedOnlyThenBlendedAndCored) {
  RunningKernel run(kPlain, 5, 16, 8);
  TestFrame first = Uniform(16, 8, 100);
  Luma(first, 3, 3) = 110;  // a spike the median takes out
  Luma(first, 5, 0) = 103;  // the first row has no median
  ASSERT_EQ(run.Process(first), 1);
  EXPECT_EQ(Luma(first, 3, 3), 100);
  EXPECT_EQ(Luma(first, 5, 0), 103) << "neither blended nor cored";

  TestFrame second = Uniform(16, 8, 100);
  Luma(second, 5, 0) = 118;  // blended to 112, cored against 103 to 109
  Luma(second, 7, 0) = 115;  // blended to 109, cored against 100 to 106
  ASSERT_EQ(run.Process(second), 1);
  // 118 is 15 from the history's 103, so the blend gives (590 + 309 + 3) >> 3 = 112. That is a
  // change of 9, cored to 6, hence 109. The other pixel goes the same way from 115 and 100: 109,
  // then 106.
  EXPECT_EQ(Luma(second, 5, 0), 109);
  EXPECT_EQ(Luma(second, 7, 0), 106);
}

TEST(NoiseReductionKernelTest, PlainMedianLooksAtTheDiagonalsOnlyWhenAsked) {
  for (uint32_t fourNeighbours : {1u, 0u}) {
    RunningKernel run(kPlain, 1, 16, 8);
    NoiseKernelParams params;
    run.kernel.GetParams(&params);
    params.fourNeighbourMedian = fourNeighbours;
    params.blendLimit1 = params.blendLimit2 = params.blendLimit3 = 0;  // the blend then keeps every pixel
    run.kernel.SetParams(params);
    TestFrame first = Uniform(16, 8, 100);
    ASSERT_EQ(run.Process(first), 1);
    // The centre moved enough for a median, its diagonals too little for their own.
    TestFrame second = Uniform(16, 8, 100);
    // A distance of 6 is just enough for the plain median, and the 5 of the diagonals is not, so
    // they still hold 105 when the centre reads them.
    Luma(second, 4, 3) = 106;
    for (auto [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) Luma(second, 4 + dx, 3 + dy) = 105;
    ASSERT_EQ(run.Process(second), 1);
    // Four neighbours give 100 four times and the centre's 106, with 100 in the middle. The
    // diagonals add 105 four times, and the fifth of the nine sorted values is then 105.
    EXPECT_EQ(Luma(second, 4, 3), fourNeighbours ? 100 : 105) << "fourNeighbourMedian " << fourNeighbours;
    EXPECT_EQ(Luma(second, 3, 2), 105);
  }
}

TEST(NoiseReductionKernelTest, ModesAndParamsKeepTheirLimits) {
  NoiseReductionKernel kernel(kPacked);
  EXPECT_EQ(kernel.IsEnabled(), 0);
  EXPECT_EQ(kernel.GetModes(), 3u);
  // Modes run from 1 to 7. 9 is refused as a whole, not cut down to its known bit, and a refusal
  // keeps the old modes.
  for (unsigned refused : {0u, 8u, 9u, 0x80000001u}) {
    EXPECT_EQ(kernel.SetModes(refused), 0) << refused;
    EXPECT_EQ(kernel.GetModes(), 3u);
  }
  EXPECT_EQ(kernel.SetModes(7), 1);
  EXPECT_EQ(kernel.GetModes(), 7u);

  NoiseKernelParams defaults;
  EXPECT_EQ(kernel.GetDefaultParams(&defaults), &defaults);
  const uint32_t expected[10] = {1, 1, 1, 1, 15, 6, 256, 6, 12, 20};
  // Comparing raw memory also fixes the layout: ten 32-bit fields in this order without padding.
  EXPECT_EQ(std::memcmp(&defaults, expected, sizeof expected), 0);

  // The last six values are capped at 256, while the first four come back as given. The final
  // three are not put in order: 255, 256 and 3 stay as they are.
  kernel.SetParams({5, 0, 7, 9, 1000, 257, 256, 255, 0xFFFFFFFF, 3});
  NoiseKernelParams stored;
  kernel.GetParams(&stored);
  const uint32_t clamped[10] = {5, 0, 7, 9, 256, 256, 256, 255, 256, 3};
  EXPECT_EQ(std::memcmp(&stored, clamped, sizeof clamped), 0);
}

TEST(NoiseReductionKernelTest, RefusesUnworkableSizesAndPitches) {
  const struct {
    unsigned width, height, lumaPitch, chromaPitch;
    int result;
  } cases[] = {
      {8, 8, 8, 4, 1},     {12, 8, 12, 6, 1},  {16, 12, 24, 10, 1}, {6, 6, 8, 4, 0},   {34, 8, 36, 18, 0},
      {8, 8, 2, 4, 0},     {8, 8, 10, 4, 0},   {8, 8, 8, 5, 0},     {8, 10, 8, 4, 0},  {4, 8, 4, 2, 0},
      {16, 8, 12, 8, 0},   {16, 8, 16, 6, 0},  // pitches narrower than their rows
  };
  for (const auto& c : cases) {
    // Holds the three planes one after another. The chroma planes have half the height each, so
    // together they take chromaPitch * height bytes.
    std::vector<uint8_t> bytes(static_cast<size_t>(c.lumaPitch + c.chromaPitch) * c.height + 64, 90);
    uint8_t* cb = bytes.data() + static_cast<size_t>(c.lumaPitch) * c.height;
    uint8_t* cr = cb + static_cast<size_t>(c.chromaPitch) * (c.height / 2);
    // No Reset is called, so ProcessFrame has to judge the size by itself. Every size accepted
    // here or in the resets below is a multiple of 4 and at least 8 both ways.
    NoiseReductionKernel kernel(kPacked);
    const std::vector<uint8_t> before = bytes;
    EXPECT_EQ(kernel.ProcessFrame(bytes.data(), cb, cr, c.lumaPitch, c.chromaPitch, c.width, c.height), 1)
        << "switched off: success whatever the size";
    EXPECT_EQ(bytes, before);
    kernel.SetEnabled(1);
    EXPECT_EQ(kernel.ProcessFrame(bytes.data(), cb, cr, c.lumaPitch, c.chromaPitch, c.width, c.height), c.result)
        << c.width << "x" << c.height << " pitches " << c.lumaPitch << "/" << c.chromaPitch;
  }
  const struct {
    unsigned width, height;
    int result;
  } resets[] = {{8, 8, 1}, {12, 16, 1}, {1920, 1080, 1}, {6, 8, 0}, {8, 6, 0}, {34, 8, 0}, {8, 4, 0}, {0, 0, 0}};
  for (const auto& r : resets) {
    NoiseReductionKernel kernel(kPacked);
    EXPECT_EQ(kernel.Reset(r.width, r.height), r.result) << r.width << "x" << r.height;
  }
}

TEST(NoiseReductionKernelTest, RefusesAHistoryItCannotHaveBeforeTouchingTheFrame) {
  NoiseReductionKernel kernel(kPacked);
  kernel.SetEnabled(1);
  kernel.SetModes(1);
  // One byte for each plane is enough only because the call must fail first: the luma history
  // alone would take 2^60 bytes.
  uint8_t planes[3] = {1, 2, 3};
  EXPECT_EQ(kernel.ProcessFrame(&planes[0], &planes[1], &planes[2], 0x40000000, 0x20000000, 8, 0x40000000), 0);
  EXPECT_EQ(planes[0], 1);
}

// Uniform frames over a blend of even weights: the output tells what the
// history held.
TEST(NoiseReductionKernelTest, HistoryGrowsZeroedForALargerFrameAndIsKeptForASmallerOne) {
  RunningKernel run(kPacked, 1, 16, 16);
  TestFrame small = Uniform(16, 16, 100);
  ASSERT_EQ(run.Process(small), 1);
  TestFrame large = Uniform(32, 32, 10, 10, 10);
  ASSERT_EQ(run.Process(large), 1);
  // 10 against 0 takes the even weights and gives 5. The old 100 would be too far away to blend
  // and would leave 10, as would a history started over.
  EXPECT_EQ(Luma(large, 0, 0), 5) << "blended against a zeroed history";
  EXPECT_EQ(Luma(large, 31, 31), 5);
  TestFrame smallAgain = Uniform(16, 16, 10, 10, 10);
  ASSERT_EQ(run.Process(smallAgain), 1);
  // 10 against 5 gives (30 + 25) / 8 = 6, whereas a history zeroed again would give 5.
  EXPECT_EQ(Luma(smallAgain, 0, 0), 6) << "blended against the larger frame's output";
  EXPECT_EQ(smallAgain.View().Cb().Row(0)[0], 6);
}

TEST(NoiseReductionKernelTest, AFrameOfOtherProportionsKeepsItsHistoryPlanesApart) {
  RunningKernel run(kPacked, 1, 64, 64);
  TestFrame allocating = Uniform(64, 64, 100, 100, 100);
  ASSERT_EQ(run.Process(allocating), 1);
  // The same history size, but chroma rows twice as far apart.
  for (int i = 0; i < 2; ++i) {
    // Both shapes need 6144 bytes: 4096 + 2 * 1024 before, 2048 + 2 * 2048 now. The history is
    // therefore not enlarged, and its planes have to be placed anew within it.
    TestFrame frame(32, 64, 32, 64);
    const FrameView v = frame.View();
    std::memset(v.y, 100, static_cast<size_t>(32) * 64);
    // 30 and 50 are 20 apart, just within the widest packed limit. If one plane's history reached
    // into the other's, the blend would show it, as (150 + 150) / 8 = 37 in place of 30.
    std::memset(v.cb, 30, static_cast<size_t>(64) * 32);
    std::memset(v.cr, 50, static_cast<size_t>(64) * 32);
    ASSERT_EQ(run.Process(frame), 1);
    for (unsigned y = 0; y < 32; ++y) {
      for (unsigned x = 0; x < 16; ++x) {
        ASSERT_EQ(v.Cb().Row(y)[x], 30) << "frame " << i << " Cb " << x << "," << y;
        ASSERT_EQ(v.Cr().Row(y)[x], 50) << "frame " << i << " Cr " << x << "," << y;
      }
    }
  }
}

TEST(NoiseReductionKernelTest, SwitchingOffStartsTheHistoryOver) {
  RunningKernel run(kPlain, 4, 16, 8);
  TestFrame first = Uniform(16, 8, 100);
  ASSERT_EQ(run.Process(first), 1);
  run.kernel.SetEnabled(0);
  run.kernel.SetEnabled(1);
  TestFrame second = Uniform(16, 8, 103);
  ASSERT_EQ(run.Process(second), 1);
  // Cored against the old 100 it would be 101.
  EXPECT_EQ(Luma(second, 4, 4), 103) << "not cored right after switching on again";
  TestFrame third = Uniform(16, 8, 106);
  ASSERT_EQ(run.Process(third), 1);
  // The frame before was kept as 103, so the change is 3, cored to 1.
  EXPECT_EQ(Luma(third, 4, 4), 104);
}

// A dark first line over a nearly even picture is repaired from the line below
// on every frame; the first column is always repaired from the second.
TEST(NoiseReductionKernelTest, RepairsADamagedFirstLineFromTheOneBelow) {
  RunningKernel run(kPacked, 2, 16, 16);
  // Neighbouring columns differ, so a line copied with a shift or averaged along the row would not
  // match.
  const auto secondLine = [](unsigned x) { return static_cast<uint8_t>(56 + x % 4); };
  for (int frameNumber = 0; frameNumber < 2; ++frameNumber) {
    TestFrame frame = Uniform(16, 16, 60, 90, 90);
    for (unsigned x = 0; x < 16; ++x) {
      Luma(frame, x, 0) = 10;
      Luma(frame, x, 1) = secondLine(x);
    }
    for (unsigned x = 0; x < 8; ++x) frame.View().Cb().Row(0)[x] = 20;
    ASSERT_EQ(run.Process(frame), 1);
    for (unsigned x = 0; x < 16; ++x) {
      // Column 0 takes the value of column 1 in both lines, 57 in place of the 56 it came with.
      const uint8_t expected = secondLine(x == 0 ? 1 : x);
      EXPECT_EQ(Luma(frame, x, 0), expected) << "frame " << frameNumber << " column " << x;
      EXPECT_EQ(Luma(frame, x, 1), expected) << "frame " << frameNumber << " column " << x;
    }
    for (unsigned x = 0; x < 8; ++x) EXPECT_EQ(frame.View().Cb().Row(0)[x], 90) << x;
  }
}

}  // namespace
