/*
 * Checks the hash maps keyed by integer, GUID, string and pointer. They share one scheme: a key's
 * hash modulo the bucket count picks a chain, new entries go to the head of their chain, and SetAt
 * returns a reference to the value slot, creating it if the key is new. Iteration starts from
 * kMapStartPosition and passes the position back to GetNextAssoc until that returns false. Several
 * tests pin down exact iteration order or slot addresses, so changes to hashing, bucket count or
 * allocation order show up here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "NumberPointer.h"
#include "core/collections/GuidMap.h"
#include "core/collections/IntMap.h"
#include "core/collections/PointerMap.h"
#include "core/collections/StringMap.h"

namespace {

using testsupport::P;

std::vector<int> Keys(const IntMap& map) {
  std::vector<int> keys;
  int key;
  void* value;
  // GetNextAssoc returns true for the last entry as well and false only on the call after it, so
  // pushing in the loop body misses nothing.
  for (MapPosition position = kMapStartPosition; map.GetNextAssoc(position, key, value);) keys.push_back(key);
  return keys;
}

TEST(IntMap, SetAtInsertsAnEmptyValueOnceAndLookupFindsIt) {
  IntMap map;
  void* value = P(1);
  // A failed lookup leaves the caller's value as it was.
  EXPECT_FALSE(map.Lookup(5, value));
  EXPECT_EQ(value, P(1));

  void*& slot = map.SetAt(5);
  EXPECT_EQ(slot, nullptr);
  slot = P(50);
  // A second SetAt with the same key returns the existing slot with its value kept, so the count
  // does not grow.
  EXPECT_EQ(&map.SetAt(5), &slot);
  map.SetAt(-3) = P(30);
  EXPECT_EQ(map.GetCount(), 2);
  EXPECT_TRUE(map.Lookup(5, value));
  EXPECT_EQ(value, P(50));
  EXPECT_TRUE(map.Lookup(-3, value));
  EXPECT_EQ(value, P(30));
  EXPECT_FALSE(map.Lookup(22, value));  // same bucket as 5, other key
}

// Iteration walks the buckets in order and each chain from its newest entry.
TEST(IntMap, IteratesInBucketOrder) {
  IntMap map;
  for (int key : {18, 5, 1, 2, 35}) map.SetAt(key) = P(key);
  // 17 buckets: 18, 1 and 35 share bucket 1; 2 and 5 have their own.
  EXPECT_EQ(Keys(map), (std::vector<int>{35, 1, 18, 2, 5}));
}

TEST(IntMap, AnEmptyMapIteratesNothing) {
  IntMap map;
  MapPosition position = kMapStartPosition;
  int key = 7;
  void* value = P(7);
  EXPECT_FALSE(map.GetNextAssoc(position, key, value));
  // On an empty map the first call moves the position from the start marker to 0, the end value.
  // Calling again from there fails as well, and the key and value stay untouched.
  EXPECT_EQ(position, 0u);
  EXPECT_EQ(key, 7);
  EXPECT_FALSE(map.GetNextAssoc(position, key, value));
}

TEST(IntMap, RemoveAllEmptiesTheMapForReuse) {
  IntMap map;
  // 25 keys in 17 buckets make some chains longer than one entry, so clearing has to follow the
  // chains.
  for (int key = 0; key < 25; ++key) map.SetAt(key) = P(key + 1);
  map.RemoveAll();
  EXPECT_EQ(map.GetCount(), 0);
  EXPECT_TRUE(Keys(map).empty());
  map.SetAt(3) = P(4);
  void* value = nullptr;
  EXPECT_TRUE(map.Lookup(3, value));
  EXPECT_EQ(value, P(4));
}

TEST(IntMap, RemoveKeyUnlinksOneAssociationAndReusesItsMemory) {
  IntMap map(4);
  // 0, 17 and 34 share bucket 0, so removal from the head, middle and end of a chain all occur.
  for (int key : {0, 17, 34, 5}) map.SetAt(key) = P(key + 1);
  // Slots are handed out in the order 0, 17, 34, 5, so this is the second one in the block of
  // four.
  void** reused = &map.SetAt(17);
  EXPECT_FALSE(map.RemoveKey(99));
  // The chain reads 34, 17, 0 from its head, so 17 goes from the middle, 0 from the end and 34
  // from the head. Freed entries are reused last in, first out: the next insertion gets the slot
  // of 34, one association after that of 17.
  for (int key : {17, 0, 34}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(map.RemoveKey(key));
    EXPECT_FALSE(map.RemoveKey(key));
  }
  EXPECT_EQ(map.GetCount(), 1);
  EXPECT_EQ(Keys(map), std::vector<int>{5});
  // The freed associations are taken again before any new block.
  EXPECT_EQ(&map.SetAt(40), reinterpret_cast<void**>(reinterpret_cast<char*>(reused) + sizeof(IntMap::Association)));
  void* value = nullptr;
  EXPECT_TRUE(map.Lookup(5, value));
  EXPECT_EQ(value, P(6));
}

TEST(IntMap, AssociationsAreCarvedFromBlocksInOrder) {
  IntMap map(4);
  std::vector<void**> slots;
  for (int key = 0; key < 4; ++key) slots.push_back(&map.SetAt(key));
  for (size_t i = 1; i < slots.size(); ++i) {
    EXPECT_EQ(reinterpret_cast<char*>(slots[i]) - reinterpret_cast<char*>(slots[i - 1]),
              static_cast<std::ptrdiff_t>(sizeof(IntMap::Association)));
  }
}

TEST(IntMap, InitHashTableSetsTheBucketsOfAnEmptyMapOnly) {
  IntMap map;
  map.InitHashTable(5, false);
  EXPECT_EQ(map.GetBucketCount(), 5u);
  for (int key : {6, 1, 2}) map.SetAt(key);
  // With 5 buckets, 6 and 1 share bucket 1 and the newer 1 comes first; 2 follows from bucket 2.
  EXPECT_EQ(Keys(map), (std::vector<int>{1, 6, 2}));

  // Re-bucketing a filled map would strand its entries; a count of 0 has no buckets.
  map.InitHashTable(101);
  map.InitHashTable(0);
  EXPECT_EQ(map.GetBucketCount(), 5u);
  void* value;
  EXPECT_TRUE(map.Lookup(6, value));
  // RemoveAll keeps the bucket count, and a request for 0 buckets is ignored even when the map is
  // empty.
  map.RemoveAll();
  map.InitHashTable(0);
  EXPECT_EQ(map.GetBucketCount(), 5u);
}

TEST(GuidMap, KeysDifferingInAnyByteAreDistinct) {
  const GUID a = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
  GUID b = a;
  // Only the last byte differs, so both keys have the same hash and the full comparison must tell
  // them apart.
  b.Data4[7] = 9;
  GuidMap map;
  map.SetAt(a) = P(1);
  map.SetAt(b) = P(2);
  EXPECT_EQ(map.GetCount(), 2);
  EXPECT_EQ(GuidMap::HashKey(a), 0x11111111u);
  void* value = nullptr;
  EXPECT_TRUE(map.Lookup(a, value));
  EXPECT_EQ(value, P(1));
  EXPECT_TRUE(map.Lookup(b, value));
  EXPECT_EQ(value, P(2));

  GUID key;
  MapPosition position = kMapStartPosition;
  ASSERT_TRUE(map.GetNextAssoc(position, key, value));
  EXPECT_TRUE(IsEqualGUID(key, b));  // newest first within the shared bucket
}

TEST(StringMap, KeysAreCaseSensitiveAndValuesStartEmpty) {
  StringMap map;
  ShortString& value = map.SetAt("DT_Common");
  EXPECT_EQ(value.GetLength(), 0);
  value = "C:\\common\\";
  map.SetAt("dt_common") = "lower";
  EXPECT_EQ(map.GetCount(), 2);
  ShortString found;
  EXPECT_TRUE(map.Lookup("DT_Common", found));
  EXPECT_STREQ(found.c_str(), "C:\\common\\");
  EXPECT_STREQ(map.Find("dt_common")->c_str(), "lower");
  EXPECT_EQ(map.Find("DT_COMMON"), nullptr);
  // A null key counts as the empty string. This lookup fails only because no such entry exists
  // yet; the next line stores one that Find("") then returns.
  EXPECT_FALSE(map.Lookup(nullptr, found));
  map.SetAt(nullptr) = "empty key";
  EXPECT_STREQ(map.Find("")->c_str(), "empty key");
}

TEST(StringMap, HashesByThirtyThreeWithSignedBytes) {
  EXPECT_EQ(StringMap::HashKey(""), 0u);
  EXPECT_EQ(StringMap::HashKey("ab"), 97u * 33 + 98);
  // 0xE9 counts as -23, giving 3201 - 23 = 3178; read as unsigned it would add 233 and give 3434.
  EXPECT_EQ(StringMap::HashKey("a\xE9"), 97u * 33 - 23);
  EXPECT_EQ(StringMap::HashKey(nullptr), 0u);
}

TEST(StringMap, IteratesKeysAndValuesAndReleasesThemOnRemoveAll) {
  StringMap map;
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"one", "first value"}, {"two", "2"}, {"a rather long key", "v"}};
  for (const auto& [key, value] : entries) map.SetAt(key.c_str()) = value.c_str();
  const ShortString held = *map.Find("one");  // shares the stored block

  std::vector<std::pair<std::string, std::string>> seen;
  ShortString key;
  ShortString value;
  for (MapPosition position = kMapStartPosition; map.GetNextAssoc(position, key, value);) {
    seen.emplace_back(key.c_str(), value.c_str());
  }
  EXPECT_EQ(seen.size(), entries.size());
  for (const auto& entry : entries) EXPECT_NE(std::find(seen.begin(), seen.end(), entry), seen.end());

  map.RemoveAll();
  // After the loop, value still holds the last entry visited, which may be the block that held
  // shares. It must let go before the count in front of the text can be 1.
  value.Clear();
  EXPECT_STREQ(held.c_str(), "first value");
  EXPECT_EQ(held.c_str()[-1], 1);  // the map's share is gone
}

TEST(PointerMap, HashesByTheKeyShiftedRightByFour) {
  PointerMap map;
  EXPECT_EQ(map.HashKey(P(0x1230)), 0x123u);
  // The shift brings in zeros at the top, so a high address does not turn into a hash with its
  // upper bits set.
  EXPECT_EQ(map.HashKey(P(0xFFFFFFF0)), 0x0FFFFFFFu);
  map.SetAt(P(0x10)) = P(1);   // bucket 1
  map.SetAt(P(0x00)) = P(2);   // bucket 0
  map.SetAt(P(0x120)) = P(3);  // bucket 18 % 17 = 1
  void* key;
  void* value;
  std::vector<void*> keys;
  for (MapPosition position = kMapStartPosition; map.GetNextAssoc(position, key, value);) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<void*>{P(0x00), P(0x120), P(0x10)}));
}

// A map keyed by the text a pointer designates, as a derived map may be.
class TextKeyMap : public PointerMap {
 public:
  // Both overrides must agree: keys that compare equal need the same hash, or a lookup would
  // search the wrong bucket. CompareKeys returns 0 for equal keys, as strcmp does.
  std::uint32_t HashKey(void* key) const override { return StringMap::HashKey(static_cast<const char*>(key)); }
  int CompareKeys(void* stored, void* key) const override {
    return std::strcmp(static_cast<const char*>(stored), static_cast<const char*>(key));
  }
};

TEST(PointerMap, DerivedMapsDecideHashAndEquality) {
  TextKeyMap map;
  // Two arrays with equal text but different addresses, which a map comparing the pointers
  // themselves would keep apart.
  char first[] = "key";
  char second[] = "key";
  map.SetAt(first) = P(1);
  void* value = nullptr;
  EXPECT_TRUE(map.Lookup(second, value));
  EXPECT_EQ(value, P(1));
  EXPECT_EQ(&map.SetAt(second), &map.SetAt(first));
  EXPECT_EQ(map.GetCount(), 1);
}

}  // namespace
