/*
 * Pins the behavior of the pointer list, the string and pointer maps, the string list and the
 * event wrapper. The list tests store small numbers cast to pointers and, after each group of
 * changes, compare the whole chain with the expected sequence in both directions. The map tests
 * cover what a failed lookup leaves behind, when an index operation inserts, and how letter case
 * affects hashing and equality. The event test polls with a zero timeout, so it never blocks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "media/EditorPointerMap.h"
#include "media/PtrNodeList.h"
#include "media/RefStringList.h"
#include "media/StringMaps.h"
#include "media/SyncEvent.h"

namespace editor {
namespace {

// The result is an opaque value that must not be dereferenced. P(0) is a null pointer, which the
// list has to accept as an ordinary element.
void* P(std::uintptr_t n) { return reinterpret_cast<void*>(n); }

std::vector<std::uintptr_t> Values(const CPtrNodeList& list) {
  std::vector<std::uintptr_t> values;
  for (CPtrNodeList::Position p = list.GetHeadPosition(); p != nullptr;) {
    // GetNext returns the element at p and moves p on to the next node, or to null after the tail,
    // so the loop needs no step of its own.
    values.push_back(reinterpret_cast<std::uintptr_t>(list.GetNext(p)));
  }
  return values;
}

// Walks the chain both ways, so a broken back link shows too.
void ExpectConsistent(const CPtrNodeList& list, const std::vector<std::uintptr_t>& expected) {
  EXPECT_TRUE(list.IsPtrListValid());
  EXPECT_EQ(list.GetCount(), static_cast<int>(expected.size()));
  EXPECT_EQ(Values(list), expected);
  std::vector<std::uintptr_t> backwards;
  for (CPtrNodeList::Node* n = list.GetTailPosition(); n != nullptr; n = n->prev) {
    backwards.push_back(reinterpret_cast<std::uintptr_t>(n->data));
  }
  // The values were gathered from tail to head, so they are reversed before the comparison.
  EXPECT_EQ(std::vector<std::uintptr_t>(backwards.rbegin(), backwards.rend()), expected);
}

TEST(PtrNodeList, InsertionsAtEveryPlaceKeepTheInvariants) {
  CPtrNodeList list;
  ExpectConsistent(list, {});
  EXPECT_EQ(list.FindIndex(0), nullptr);

  CPtrNodeList::Position two = list.AddTail(P(2));
  ExpectConsistent(list, {2});
  CPtrNodeList::Position one = list.InsertBefore(two, P(1));  // before the head: new head
  EXPECT_EQ(list.GetHeadPosition(), one);
  CPtrNodeList::Position four = list.InsertAfter(two, P(4));  // after the tail: new tail
  EXPECT_EQ(list.GetTailPosition(), four);
  list.InsertAfter(two, P(3));
  // A null position stands for the end of the list on that side: InsertBefore puts 0 at the head
  // and InsertAfter puts 5 at the tail, turning 1, 2, 3, 4 into 0 to 5.
  list.InsertBefore(nullptr, P(0));
  list.InsertAfter(nullptr, P(5));
  list.AddHead(P(9));
  ExpectConsistent(list, {9, 0, 1, 2, 3, 4, 5});

  EXPECT_EQ(list.RemoveHead(), P(9));
  ExpectConsistent(list, {0, 1, 2, 3, 4, 5});
  // A position stays good while other nodes come and go: this one was taken when the list held a
  // single element.
  EXPECT_EQ(list.FindIndex(2), two);
  EXPECT_EQ(list.FindIndex(list.GetCount()), nullptr);
  EXPECT_EQ(list.Find(P(4)), four);
  // A search with a start position begins after that node, so the 4 stored at the start itself is
  // not found.
  EXPECT_EQ(list.Find(P(4), four), nullptr);
  EXPECT_EQ(list.Find(P(5), list.GetTailPosition()), nullptr);
  EXPECT_EQ(list.Find(P(7)), nullptr);
  // GetAt returns a reference, so the assignment changes the element inside its node.
  list.GetAt(two) = P(22);
  EXPECT_EQ(list.GetAt(list.Find(P(22))), P(22));

  while (list.GetCount() > 1) list.RemoveHead();
  ExpectConsistent(list, {5});
  list.RemoveHead();
  ExpectConsistent(list, {});
  // Adding to a list that was emptied shows that no stale head or tail remains.
  list.AddTail(P(1));
  list.RemoveAll();
  ExpectConsistent(list, {});
}

// A derived list takes over node allocation.
class CountingList : public CPtrNodeList {
 public:
  // The list must be emptied here: once this destructor has finished, virtual calls from the base
  // destructor no longer reach the FreeNode below, and nodes freed there would go uncounted.
  ~CountingList() override { RemoveAll(); }
  int made = 0;
  int freed = 0;

 protected:
  Node* NewNode(Node* prev, Node* next) override {
    ++made;
    return CPtrNodeList::NewNode(prev, next);
  }
  void FreeNode(Node* node) override {
    ++freed;
    CPtrNodeList::FreeNode(node);
  }
};

TEST(PtrNodeList, NodesComeAndGoThroughTheVirtualOperations) {
  CountingList list;
  for (int i = 0; i < 4; ++i) list.AddTail(P(i));
  list.RemoveHead();
  EXPECT_EQ(list.made, 4);
  EXPECT_EQ(list.freed, 1);
  list.RemoveAll();
  // One node went with RemoveHead and three with RemoveAll, matching the four made.
  EXPECT_EQ(list.freed, 4);
}

TEST(StringMap, StoresLooksUpAndIteratesEveryEntry) {
  StringMap map;
  CRefString value("unchanged");
  EXPECT_FALSE(map.Lookup("missing", value));
  EXPECT_EQ(map.GetCount(), 0);
  // A failed lookup leaves the caller's value as it was.
  EXPECT_STREQ(value.c_str(), "unchanged");

  // Indexing a missing key inserts it with an empty text.
  EXPECT_STREQ(map["DT_Codecs"].c_str(), "");
  map["DT_Codecs"] = "C:\\Codecs\\";
  map["dt_codecs"] = "lower";
  for (int i = 0; i < 40; ++i) map[("key" + std::to_string(i)).c_str()] = std::to_string(i * i).c_str();
  // The 40 numbered keys plus "DT_Codecs" and "dt_codecs", which this map treats as two keys.
  EXPECT_EQ(map.GetCount(), 42);
  ASSERT_TRUE(map.Lookup("DT_Codecs", value));
  EXPECT_STREQ(value.c_str(), "C:\\Codecs\\");

  std::set<std::string> keys;
  CRefString key;
  MapPosition position = kMapStartPosition;
  while (map.GetNextAssoc(position, key, value)) {
    // The insertion fails if the iteration delivers a key twice.
    EXPECT_TRUE(keys.insert(key.c_str()).second);
    CRefString again;
    EXPECT_TRUE(map.Lookup(key.c_str(), again));
    EXPECT_STREQ(again.c_str(), value.c_str());
  }
  EXPECT_EQ(position, 0u);
  EXPECT_EQ(keys.size(), 42u);
  map.RemoveAll();
  EXPECT_EQ(map.GetCount(), 0);
  EXPECT_FALSE(map.Lookup("key1", value));
}

TEST(StringMap, HashesByThirtyThreeWithSignedBytesAndOptionalFolding) {
  EXPECT_EQ(HashString("", false), 0u);
  // The hash starts at 0 and multiplies by 33 before adding each character: 97 * 33 + 98 = 3299.
  EXPECT_EQ(HashString("ab", false), 97u * 33 + 98);
  // As a signed byte 0xFF is -1, which wraps to all ones in 32 bits.
  EXPECT_EQ(HashString("\xff", false), 0xFFFFFFFFu);
  EXPECT_EQ(HashString("AB", true), HashString("ab", false));
  EXPECT_NE(HashString("AB", false), HashString("ab", false));
}

TEST(StringValueMap, TheCaseFlagDecidesWhetherKeysDifferingInCaseAreOne) {
  StringValueMap sensitive;
  EXPECT_TRUE(sensitive.IsCaseSensitive());
  sensitive.SetAt("Codec", 1);
  sensitive.SetAt("CODEC", 2);
  EXPECT_EQ(sensitive.GetCount(), 2);

  StringValueMap folding;
  folding.SetCaseSensitive(false);
  folding.SetAt("Codec", 1);
  // Counts as the same key as "Codec", so it replaces the value 1 instead of adding an entry.
  folding.SetAt("CODEC", 2);
  EXPECT_EQ(folding.GetCount(), 1);
  std::uint32_t value = 0;
  EXPECT_TRUE(folding.Lookup("codec", value));
  EXPECT_EQ(value, 2u);
  EXPECT_EQ(folding["new"], 0u);
  EXPECT_EQ(folding.GetCount(), 2);
  // "Codec" and "CODEC" have already merged into one entry, which a change of the flag could not
  // separate again.
  folding.SetCaseSensitive(true);  // not while it holds entries
  EXPECT_FALSE(folding.IsCaseSensitive());
}

TEST(PointerMap, SetAtReplacesAndRemoveKeyUnlinks) {
  PointerMap map;
  void* value = nullptr;
  EXPECT_FALSE(map.Lookup(P(16), value));
  map.SetAt(P(16), P(1));
  map.SetAt(P(16), P(2));
  map.SetAt(P(32), P(3));
  // Key 16 was set twice but counts once, and its later value wins.
  EXPECT_EQ(map.GetCount(), 2);
  EXPECT_TRUE(map.Lookup(P(16), value));
  EXPECT_EQ(value, P(2));
  EXPECT_TRUE(map.RemoveKey(P(16)));
  EXPECT_FALSE(map.RemoveKey(P(16)));
  EXPECT_FALSE(map.Lookup(P(16), value));
  EXPECT_EQ(map.GetCount(), 1);
}

TEST(RefStringList, OwnsCopiesOfItsTexts) {
  CRefStringList list;
  std::string text = "first";
  list.AddString(text.c_str());
  text = "changed";
  list.AddString("second");
  // A null text is stored as an empty string and still counts as an entry.
  list.AddString(nullptr);
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_STREQ(list.StringAt(list.FindIndex(0)).c_str(), "first");
  EXPECT_STREQ(list.StringAt(list.FindIndex(1)).c_str(), "second");
  EXPECT_STREQ(list.StringAt(list.FindIndex(2)).c_str(), "");
  list.RemoveAllStrings();
  EXPECT_EQ(list.GetCount(), 0);
}

TEST(SyncEvent, SignalsResetsAndTimesOut) {
  for (bool manual : {false, true}) {
    SCOPED_TRACE(manual);
    CSyncEvent* event = nullptr;
    ASSERT_EQ(CSyncEvent::Create(&event, nullptr, manual), S_OK);
    // A new event starts unsignaled, and the expired wait is reported as E_FAIL.
    EXPECT_EQ(event->Wait(0), E_FAIL);
    EXPECT_EQ(event->Set(), S_OK);
    EXPECT_EQ(event->Wait(0), S_OK);
    // An auto-reset event is consumed by the wait; a manual one stays set.
    EXPECT_EQ(event->Wait(0), manual ? S_OK : E_FAIL);
    EXPECT_EQ(event->Reset(), S_OK);
    EXPECT_EQ(event->Wait(0), E_FAIL);
    delete event;
  }
  CSyncEvent* first = nullptr;
  CSyncEvent* second = nullptr;
  ASSERT_EQ(CSyncEvent::Create(&first, "kv_media_test_event", true), S_OK);
  // The second creation under the same name yields another wrapper for the same system event, so
  // setting the first satisfies a wait on the second. Each wrapper is still deleted separately.
  ASSERT_EQ(CSyncEvent::Create(&second, "kv_media_test_event", true), S_OK);
  first->Set();
  EXPECT_EQ(second->Wait(0), S_OK);  // a named event is one event
  delete first;
  delete second;
}

}  // namespace
}  // namespace editor
