/*
 * Checks how PointerArray grows, fills gaps, inserts and removes. P makes pointers from small
 * numbers and Contents turns them back, so a whole array compares as a list of numbers in which 0
 * is a null slot. Growth is seen from outside, by whether the address of the first slot changes.
 */
#include "core/collections/PointerArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "NumberPointer.h"

namespace {

using testsupport::P;

std::vector<std::uintptr_t> Contents(const PointerArray& array) {
  std::vector<std::uintptr_t> values;
  for (int i = 0; i < array.GetCount(); ++i) values.push_back(reinterpret_cast<std::uintptr_t>(array[i]));
  return values;
}

// Puts 1 to count into slots 0 to count - 1. It returns the same array, not a copy, so a call
// chained to it changes the caller's array.
PointerArray& Fill(PointerArray& array, int count) {
  for (int i = 0; i < count; ++i) array.SetAtGrow(i, P(i + 1));
  return array;
}

TEST(PointerArray, StartsEmptyAndResizesWithNullSlots) {
  PointerArray array;
  EXPECT_EQ(array.GetCount(), 0);
  array.SetSize(3);
  EXPECT_EQ(Contents(array), (std::vector<std::uintptr_t>{0, 0, 0}));
  array[1] = P(7);
  array.SetSize(1);
  array.SetSize(3);  // slots given up and taken again are cleared
  EXPECT_EQ(Contents(array), (std::vector<std::uintptr_t>{0, 0, 0}));
  array.SetSize(0);
  EXPECT_EQ(array.GetCount(), 0);
}

// Growth with a step of 0 adds count / 8 slots, clamped to 4..1024: the block
// then stays put until that room is used up.
TEST(PointerArray, GrowsByAnEighthOfTheCountClampedToFourAndTenTwentyFour) {
  struct Case {
    int count;
    int step;
  };
  for (const Case c : {Case{10, 4}, Case{100, 12}, Case{10000, 1024}}) {
    SCOPED_TRACE(c.count);
    PointerArray array;
    array.SetSize(c.count, 0);
    // Going one past the exact block forces the growth. For 10 the eighth is 1, raised to 4, so 14
    // still fits and 15 moves the block; for 10000 it is 1250, cut to 1024.
    array.SetSize(c.count + 1);
    void** block = &array[0];
    array.SetSize(c.count + c.step);
    EXPECT_EQ(&array[0], block);
    array.SetSize(c.count + c.step + 1);
    EXPECT_NE(&array[0], block);
  }
}

TEST(PointerArray, AFixedStepGrowsByThatStepOrToTheAskedSize) {
  PointerArray array;
  array.SetSize(2, 50);
  array[1] = P(9);
  // The block of 2 grows by the step to 52 slots, so size 52 below fits without a move. Size 500
  // is more than another step would give.
  array.SetSize(3);
  void** block = &array[0];
  array.SetSize(52);
  EXPECT_EQ(&array[0], block);
  EXPECT_EQ(array[1], P(9));
  array.SetSize(500);
  EXPECT_EQ(array.GetCount(), 500);
  EXPECT_EQ(array[499], nullptr);
}

TEST(PointerArray, SetAtGrowFillsTheGapWithNulls) {
  PointerArray array;
  array.SetAtGrow(0, P(1));
  array.SetAtGrow(3, P(4));
  // Slot 1 already exists as part of the gap, so it is overwritten and the count stays 4.
  array.SetAtGrow(1, P(2));
  EXPECT_EQ(Contents(array), (std::vector<std::uintptr_t>{1, 2, 0, 4}));
}

TEST(PointerArray, InsertsCopiesInsideAndPastTheEnd) {
  PointerArray array;
  Fill(array, 3);
  array.InsertAt(1, P(9), 2);
  EXPECT_EQ(Contents(array), (std::vector<std::uintptr_t>{1, 9, 9, 2, 3}));
  array.InsertAt(5, P(8));
  EXPECT_EQ(Contents(array), (std::vector<std::uintptr_t>{1, 9, 9, 2, 3, 8}));
  // The count is 6, so index 7 leaves slot 6 to be filled with null.
  array.InsertAt(7, P(6));
  EXPECT_EQ(Contents(array), (std::vector<std::uintptr_t>{1, 9, 9, 2, 3, 8, 0, 6}));
}

TEST(PointerArray, RemoveAtIsClampedToTheArray) {
  struct Case {
    int index;
    int count;
    std::vector<std::uintptr_t> left;
  };
  // The count is cut to what is left: from index 3 of 5, asking for 10 removes two. An index
  // outside the array or a count of 0 removes nothing.
  const Case cases[] = {
      {1, 2, {1, 4, 5}},    {0, 1, {2, 3, 4, 5}}, {3, 10, {1, 2, 3}},  {4, 1, {1, 2, 3, 4}},
      {5, 1, {1, 2, 3, 4, 5}}, {99, 3, {1, 2, 3, 4, 5}}, {-1, 1, {1, 2, 3, 4, 5}}, {2, 0, {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "RemoveAt(" << c.index << ", " << c.count << ")");
    PointerArray array;
    Fill(array, 5).RemoveAt(c.index, c.count);
    EXPECT_EQ(Contents(array), c.left);
  }
}

}  // namespace
