/*
 * Checks how an extent is divided among children that have a minimum, a maximum, a preferred size
 * and a weight. A helper turns a case into records, runs one distribution and returns the
 * resulting sizes in the order of the children. The table of cases covers the range from no space
 * at all to more than the maxima can take, with and without permission to go below the minima.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/layouts/SizeDistribution.h"

namespace {

struct Child {
  uint32_t min, max, pref, weight;
};

// With squeeze set, children may get less than their minimum when the extent is too short; without
// it they keep the minimum and together exceed the extent.
struct Case {
  const char* name;
  std::vector<Child> children;
  uint32_t avail;
  bool squeeze;
  std::vector<uint32_t> sizes;
};

// The records move into the distribution, so the sizes have to be read back from there after
// Distribute has filled them in.
std::vector<uint32_t> Distribute(const Case& c) {
  std::vector<DistributionRecord> records;
  for (const Child& child : c.children) records.emplace_back(child.min, child.max, child.pref, child.weight);
  SizeDistribution distribution(std::move(records), c.avail);
  distribution.Distribute(c.squeeze);
  std::vector<uint32_t> sizes;
  for (const DistributionRecord& record : distribution.Records()) sizes.push_back(record.size);
  return sizes;
}

// The preferred size equals the minimum here, so growth goes straight towards the maximum.
const Child kSmall{10, 100, 10, 100};
const Child kFree{0, 1000, 0, 100};

// Shares follow the weights: 300 of 500 parts of 100 is 60. What a full child cannot take goes to
// the others: of 120, one stops at 20 and two get 50. Squeezing works alike: of 90, the first
// needs 10 and the others share 80. In the last case 100000 * 100000 needs more than 32 bits.
TEST(SizeDistributionTest, SharesTheExtentByRegime) {
  const Case cases[] = {
      {"equal shares", {kSmall, kSmall, kSmall}, 90, true, {30, 30, 30}},
      {"the last takes the rounding", {kSmall, kSmall, kSmall}, 100, true, {33, 33, 34}},
      {"room for every maximum", {kSmall, kSmall, kSmall}, 500, true, {100, 100, 100}},
      {"exactly the maxima", {kSmall, kSmall, kSmall}, 300, true, {100, 100, 100}},
      {"percent 300 beside two plain children", {{0, 1000, 0, 300}, kFree, kFree}, 100, true, {60, 20, 20}},
      {"a full child hands its share on", {{0, 20, 0, 100}, kFree, kFree}, 120, true, {20, 50, 50}},
      {"free children without weight: the first takes all", {{0, 100, 0, 0}, {0, 100, 0, 0}}, 50, true, {50, 0}},
      {"grow from preferred towards maximum", {{0, 100, 20, 100}, {0, 100, 20, 100}}, 100, true, {50, 50}},
      {"grow from minimum towards preferred", {{10, 100, 20, 100}, {10, 100, 50, 100}}, 60, true, {20, 40}},
      {"below the minima without squeeze", {{50, 100, 50, 100}, {50, 100, 50, 100}}, 90, false, {50, 50}},
      {"below the minima with squeeze", {{10, 100, 10, 100}, {50, 100, 50, 100}, {50, 100, 50, 100}}, 90, true,
       {10, 40, 40}},
      {"nothing to share", {kSmall, kSmall}, 0, true, {0, 0}},
      {"weights and surplus whose product passes 32 bits", {{0, 1000000, 0, 100000}, {0, 1000000, 0, 100000}},
       100000, true, {50000, 50000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Distribute(c), c.sizes);
  }
}

// A preferred size below the minimum cannot be fixed twice in one pass: the
// space left stays within the extent and every size is one of the bounds.
TEST(SizeDistributionTest, PreferredBelowMinimumIsFixedOnce) {
  // The first child ends at its preferred 10, and the second gets the remaining 50 - 10 = 40.
  const Case c{"", {{30, 100, 10, 100}, {10, 100, 100, 100}}, 50, true, {}};
  const std::vector<uint32_t> sizes = Distribute(c);
  EXPECT_EQ(sizes, (std::vector<uint32_t>{10, 40}));
}

// The maximum wins over both other sizes, so 80 and 70 are cut to 50.
TEST(SizeDistributionTest, RecordsKeepMinimumAndPreferredWithinTheMaximum) {
  const DistributionRecord record(80, 50, 70, 100);
  EXPECT_EQ(record.min, 50u);
  EXPECT_EQ(record.pref, 50u);
  EXPECT_EQ(record.max, 50u);
}

}  // namespace
