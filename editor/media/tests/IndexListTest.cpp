/*
 * Exercises IndexList, which stores index records in runs of kRun, at the places where a run
 * begins or ends. The tests grow and shrink a list, ask for room to write records in place, and
 * move lists about. Records carry their number as the timestamp, so a lost, shifted or stale
 * record shows up when the list is read back.
 */
#include "media/IndexList.h"

#include <gtest/gtest.h>

#include <utility>

namespace editor {
namespace {

IndexRecord Record(std::uint32_t n) {
  IndexRecord record;
  record.version = 7;
  record.timestamp = n;
  record.offset = n * 2;
  record.packet = n * 3;
  return record;
}

TEST(IndexListTest, RecordsGrownByResizeAreZeroEvenInRunsAnotherListLeft) {
  {
    IndexList used;
    // Starting from 1 keeps the fields nonzero. The list dies with this block, so memory it gives
    // back may be reused below with these values still in it.
    for (std::uint32_t n = 0; n < 3 * IndexList::kRun; ++n) used.push_back(Record(n + 1));
  }
  IndexList list;
  list.push_back(Record(5));
  list.resize(2 * IndexList::kRun + 10);
  ASSERT_EQ(list.size(), 2 * IndexList::kRun + 10);
  EXPECT_EQ(list[0].timestamp, 5u);
  // Record 0 was pushed before the resize and keeps its 5; the records after it must be zero,
  // across two run boundaries.
  for (std::size_t i = 1; i < list.size(); ++i) {
    const IndexRecord& r = list[i];
    ASSERT_TRUE(r.version == 0 && r.timestamp == 0 && r.offset == 0 && r.packet == 0) << i;
  }
  list.resize(3);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list.back().timestamp, 0u);
}

TEST(IndexListTest, RoomIsHandedOutInPiecesThatEndWithARun) {
  struct Case {
    std::size_t before;  // records already there
    std::size_t asked;
    std::size_t given;
  };
  // A piece stops at the end of the current run: after 1000 records a request for 100 gets only
  // kRun - 1000. A full run starts a new one, so asking for 1 gives 1.
  for (const Case& c : {Case{0, 10, 10}, Case{0, 5000, IndexList::kRun}, Case{1000, 100, IndexList::kRun - 1000},
                        Case{IndexList::kRun, 1, 1}, Case{IndexList::kRun + 1, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.before << " + " << c.asked);
    IndexList list;
    for (std::uint32_t n = 0; n < c.before; ++n) list.push_back(Record(n));
    std::size_t count = c.asked;
    // The count goes in as the number wanted and comes back as the number granted. The list has
    // already grown by that many, so the caller must fill them.
    IndexRecord* room = list.AppendRoom(count);
    EXPECT_EQ(count, c.given);
    EXPECT_EQ(list.size(), c.before + c.given);
    for (std::size_t i = 0; i < count; ++i) room[i] = Record(static_cast<std::uint32_t>(c.before + i));
    for (std::size_t i = 0; i < list.size(); ++i) ASSERT_EQ(list[i].timestamp, i) << i;
  }
}

TEST(IndexListTest, AMovedListLeavesItsSourceEmpty) {
  IndexList source;
  // Two records more than a run, so the move has to carry more than one run.
  for (std::uint32_t n = 0; n < IndexList::kRun + 2; ++n) source.push_back(Record(n));
  IndexList moved(std::move(source));
  EXPECT_TRUE(source.empty());
  EXPECT_EQ(moved.size(), IndexList::kRun + 2);
  IndexList assigned;
  assigned.push_back(Record(99));
  assigned = std::move(moved);
  EXPECT_TRUE(moved.empty());
  ASSERT_EQ(assigned.size(), IndexList::kRun + 2);
  EXPECT_EQ(assigned.back().timestamp, IndexList::kRun + 1);
  // A list that was moved from must still be usable, not merely empty.
  source.push_back(Record(4));
  EXPECT_EQ(source.size(), 1u);
}

}  // namespace
}  // namespace editor
