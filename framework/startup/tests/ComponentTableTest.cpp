/*
 * Tests that a component table reads rows up to the end row, finds a creator by class id and
 * numbers the class rows. ClassRow returns pointers into the caller's array, so each test declares
 * its rows before the table and they outlive it.
 */
#include "startup/ComponentTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Row = ComponentRegistrationRow;

// The tests compare the addresses of these two functions and never call them.
HRESULT CreateNothing(IUnknown*, IUnknown**) { return E_NOTIMPL; }
HRESULT CreateOther(IUnknown*, IUnknown**) { return E_ABORT; }

// Ids whose first field orders differently as a number than as stored
// (little-endian) bytes, so a lookup that mixes the two orders misses some.
constexpr CLSID kIds[] = {
    {0x00000100, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}}, {0x00000001, 0, 0, {0, 0, 0, 0, 0, 0, 0, 2}},
    {0xFF000000, 0, 0, {0, 0, 0, 0, 0, 0, 0, 3}}, {0x000000FF, 0, 0, {0, 0, 0, 0, 0, 0, 0, 4}},
    {0x00010000, 0, 0, {0, 0, 0, 0, 0, 0, 0, 5}}, {0x00000001, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
};
// Differs from the first listed id only in its last byte, so a lookup that compared just the first
// field would wrongly find it.
constexpr CLSID kUnlisted = {0x00000100, 0, 0, {0, 0, 0, 0, 0, 0, 0, 9}};

TEST(ComponentTableTest, EmptyTableHasNoComponents) {
  const Row rows[] = {Row::End()};
  ComponentTable<ComponentCreator> table;
  table.Load(rows);
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(table.ClassRow(0), nullptr);
  EXPECT_EQ(table.FindCreator(kIds[0]), nullptr);
}

TEST(ComponentTableTest, FindsEveryListedIdAndNoOther) {
  std::vector<Row> rows;
  for (const CLSID& id : kIds) rows.push_back(Row::Class(id, &CreateNothing));
  // Load receives a pointer without a length, so this row is what stops the reading.
  rows.push_back(Row::End());
  ComponentTable<ComponentCreator> table;
  table.Load(rows.data());
  for (const CLSID& id : kIds) EXPECT_EQ(table.FindCreator(id), &CreateNothing);
  EXPECT_EQ(table.FindCreator(kUnlisted), nullptr);
}

TEST(ComponentTableTest, OrdinalsCountClassRowsOnlyInTableOrder) {
  const Row rows[] = {Row::Class(kIds[0], &CreateNothing), Row::ComponentName("first"),
                      Row::Class(kIds[1], &CreateNothing), Row::Class(kIds[2], &CreateNothing),
                      Row::ComponentName("third"), Row::End(), Row::Class(kIds[3], &CreateNothing)};
  ComponentTable<ComponentCreator> table;
  table.Load(rows);
  // Rows 0, 2 and 3 are class rows and get ordinals 0, 1 and 2; the name rows between them take no
  // number.
  ASSERT_EQ(table.Count(), 3);
  EXPECT_EQ(table.ClassRow(0), &rows[0]);
  EXPECT_EQ(table.ClassRow(1), &rows[2]);
  EXPECT_EQ(table.ClassRow(2), &rows[3]);
  EXPECT_EQ(table.ClassRow(3), nullptr);
  EXPECT_EQ(table.ClassRow(-1), nullptr);
  EXPECT_EQ(table.FindCreator(kIds[3]), nullptr) << "rows after the end row are not read";
}

TEST(ComponentTableTest, DuplicateIdCreatesThroughTheLaterRowAndKeepsBothOrdinals) {
  const Row rows[] = {Row::Class(kIds[0], &CreateNothing), Row::Class(kIds[1], &CreateNothing),
                      Row::Class(kIds[0], &CreateOther), Row::End()};
  ComponentTable<ComponentCreator> table;
  table.Load(rows);
  EXPECT_EQ(table.Count(), 3);
  // The later row wins the lookup, yet the earlier one still counts and keeps its ordinal.
  EXPECT_EQ(table.FindCreator(kIds[0]), &CreateOther);
  EXPECT_EQ(table.ClassRow(0), &rows[0]);
  EXPECT_EQ(table.ClassRow(2), &rows[2]);
}

}  // namespace
