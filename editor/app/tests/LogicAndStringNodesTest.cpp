/*
 * Exercises the value nodes that combine, compare, format and list other values. A test points a
 * node's inputs at plain holders or string lists, changes those, and reads the result through the
 * node; where a node can be written, the test also checks which sources the write reaches. Settle
 * runs a propagation where change flags or dependent nodes need one. Much of the checking concerns
 * the edges: inputs not connected, indexes out of range, null text and empty lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ElementTestSupport.h"
#include "app/ChangeTracker.h"
#include "app/LogicNodes.h"
#include "app/Propagation.h"
#include "app/StringListNodes.h"
#include "app/StringNodes.h"

namespace {

// With no inputs the node reads true. Writing false clears just the first input, which is enough
// to make the whole false, while writing true has to set them all: `a` and `c` are both false
// before that write.
TEST(LogicNodesTest, AndReadsEveryInputAndWritingFalseChangesOnlyTheFirst) {
  CAndNode empty;
  EXPECT_TRUE(empty.GetValue());

  CBooleanHolder a(true), b(true), c(true);
  CAndNode all;
  for (CBooleanHolder* input : {&a, &b, &c}) ASSERT_EQ(all.AddInput(input), S_OK);
  EXPECT_TRUE(all.GetValue());
  all.SetValue(false);
  EXPECT_FALSE(all.GetValue());
  EXPECT_FALSE(a.GetValue());
  EXPECT_TRUE(b.GetValue());
  EXPECT_TRUE(c.GetValue());
  c.SetValue(false);
  all.SetValue(true);
  EXPECT_TRUE(a.GetValue() && b.GetValue() && c.GetValue());
  EXPECT_EQ(all.AddInput(nullptr), E_POINTER);
}

TEST(LogicNodesTest, FanOutReadsTheFirstHolderAndWritesAll) {
  // A node without holders reads as the type's zero value and ignores writes.
  CFanOutNode<int> none;
  EXPECT_EQ(none.GetValue(), 0);
  none.SetValue(5);

  CIntegerHolder first(7), second(9);
  CFanOutNode<int> fan;
  fan.AddHolder(&first);
  fan.AddHolder(&second);
  EXPECT_EQ(fan.GetValue(), 7);
  fan.SetValue(3);
  EXPECT_EQ(first.GetValue(), 3);
  EXPECT_EQ(second.GetValue(), 3);
}

TEST(LogicNodesTest, NotReadsAndWritesTheNegation) {
  CBooleanHolder playing(true);
  CNotElement stopped;
  // An unconnected input counts as false, so its negation reads true.
  EXPECT_TRUE(stopped.GetValue());
  stopped.input.PointAt(&playing);
  EXPECT_FALSE(stopped.GetValue());
  stopped.SetValue(true);
  EXPECT_FALSE(playing.GetValue());
}

TEST(LogicNodesTest, EdgeFiresOnlyOnAChange) {
  CEdgeNode edge;
  std::string fired;
  edge.onTrue = [&] { fired += 'T'; };
  edge.onFalse = [&] { fired += 'F'; };
  // The edge starts out as false, so the leading false fires nothing, and neither do repeats: the
  // six values hold three changes.
  for (bool state : {false, true, true, false, false, true}) edge.SetValue(state);
  EXPECT_EQ(fired, "TFT");
}

TEST(LogicNodesTest, CompareByOperator) {
  struct Case {
    int a, b, op;
    bool expected;
  };
  // Equal operands separate the strict operators from the others: 4 and 4 give false for 2 and 4,
  // but true for 3 and 5. Operators outside 0 to 5 read false, even for equal operands.
  const Case cases[] = {{4, 4, 0, true},  {4, 5, 0, false}, {4, 5, 1, true}, {4, 4, 2, false}, {3, 4, 2, true},
                        {4, 4, 3, true},  {5, 4, 4, true},  {4, 4, 4, false}, {4, 4, 5, true}, {-1, 0, 5, false},
                        {4, 4, 6, false}, {4, 4, -1, false}};
  CIntegerHolder a, b;
  CCompareNode compare;
  compare.a.PointAt(&a);
  compare.b.PointAt(&b);
  for (const Case& c : cases) {
    a.SetValue(c.a);
    b.SetValue(c.b);
    compare.SetOperator(c.op);
    EXPECT_EQ(compare.GetValue(), c.expected) << c.a << " op " << c.op << " " << c.b;
  }
}

TEST(LogicNodesTest, ATrackerIsSetByAnyWatchedChangeAndReadsItsChangeInTheNextPropagation) {
  CIntegerHolder width, height;
  CChangeTracker tracker;
  tracker.Watch(width);
  tracker.Watch(height);
  Settle();
  EXPECT_FALSE(tracker.IsSet());
  height.SetValue(3);
  EXPECT_TRUE(tracker.IsSet());
  EXPECT_TRUE(tracker.IsDirty());
  Settle();
  tracker.Reset();
  EXPECT_FALSE(tracker.IsSet());
  // Reset clears IsSet at once, while IsDirty still answers true, so the two cannot stand in for
  // each other.
  EXPECT_TRUE(tracker.IsDirty());
}

// Untitled takes precedence over the name: with "clip.kv" set the title still says Untitled. An
// empty name drops the separator as well, and the modified mark is added in either case.
TEST(StringNodesTest, TitleTexts) {
  struct Case {
    bool untitled, modified;
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {true, false, "", "%PRODUCT% - Untitled"},
      {true, true, "", "%PRODUCT% - Untitled [modified]"},
      {true, false, "clip.kv", "%PRODUCT% - Untitled"},
      {false, false, "", "%PRODUCT%"},
      {false, true, "", "%PRODUCT% [modified]"},
      {false, false, "clip.kv", "%PRODUCT% - clip.kv"},
      {false, true, "clip.kv", "%PRODUCT% - clip.kv [modified]"},
  };
  CBooleanHolder untitled, modified;
  CStringHolder name;
  CTitleTextNode title;
  title.untitled.PointAt(&untitled);
  title.modified.PointAt(&modified);
  title.path.PointAt(&name);
  for (const Case& c : cases) {
    untitled.SetValue(c.untitled);
    modified.SetValue(c.modified);
    name.SetValue(c.name);
    EXPECT_STREQ(title.GetValue().c_str(), c.expected) << c.untitled << c.modified << c.name;
  }
  // The last row's values still stand (named and modified), so only the template differs; its %1
  // is replaced by the path.
  title.SetTemplate(CTitleTextNode::kNamedModified, "Trimdesk - %1 *");
  modified.SetValue(true);
  EXPECT_STREQ(title.GetValue().c_str(), "Trimdesk - clip.kv *");
}

TEST(StringNodesTest, StringFollowsItsInputAndFormatsANumberForItsCompanion) {
  CStringHolder source("12");
  CStringNode text;
  text.input.PointAt(&source);
  CNumberNode number;
  number.input.PointAt(&text);
  Settle();
  EXPECT_STREQ(text.GetValue().c_str(), "12");
  EXPECT_EQ(number.GetValue(), 12);
  source.SetValue("x");
  Settle();
  // Text that does not start with a number reads as 0.
  EXPECT_EQ(number.GetValue(), 0);
  text.SetFormatted("%d of %s", -40, "frames");
  EXPECT_STREQ(text.GetValue().c_str(), "-40 of frames");
  // The number is taken from the start of "-40 of frames" and the rest ignored; no Settle is
  // needed between the write and this read.
  EXPECT_EQ(number.GetValue(), -40);
  // Writing through the reference reaches the input.
  text.input.SetValue("7");
  EXPECT_STREQ(source.GetValue().c_str(), "7");
}

TEST(StringNodesTest, DocumentPresentWhenTheFileValueNamesAFile) {
  CStringHolder file;
  CDocumentPresentNode present;
  EXPECT_FALSE(present.GetValue());
  present.fileName.PointAt(&file);
  EXPECT_FALSE(present.GetValue());
  // The test creates no such file: a name that is not empty is enough, and the disk plays no part.
  file.SetValue("C:\\clips\\a.kv");
  EXPECT_TRUE(present.GetValue());
}

TEST(StringListNodesTest, JoinAndSplit) {
  CStringList list;
  CListJoinNode join;
  EXPECT_STREQ(join.GetValue().c_str(), "");
  join.SetList(&list);
  EXPECT_STREQ(join.GetValue().c_str(), "");
  list.Add("first");
  list.Add("second");
  EXPECT_STREQ(join.GetValue().c_str(), "first\r\nsecond\r\n");

  struct Case {
    const char* text;
    std::vector<std::string> items;
  };
  // "\r\n" ends an item rather than separating two, so a final one adds no empty item, yet "\r\n"
  // alone is one empty item. A last item without an ending still counts, and a bare "\n" stays
  // inside its item.
  const Case cases[] = {
      {"", {}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\r\nlast", {"a", "last"}},
      {"\r\n", {""}},
      {"one\nline", {"one\nline"}},
  };
  for (const Case& c : cases) {
    join.SetValue(c.text);
    std::vector<std::string> items;
    for (int i = 0; i < list.GetCount(); ++i) items.push_back(list.Text(i));
    EXPECT_EQ(items, c.items) << c.text;
  }
  // Only text that ends in "\r\n" comes back unchanged, since joining ends each item that way:
  // "a\r\nlast" would read back with "\r\n" added.
  join.SetValue("a\r\n\r\nb\r\n");
  EXPECT_STREQ(join.GetValue().c_str(), "a\r\n\r\nb\r\n");
}

TEST(StringListNodesTest, AListChangeIsNotifiedAndANullItemReadsEmpty) {
  struct Counter : IDataflowNotifier {
    int count = 0;
    void OnNodeChanged() override { ++count; }
  } counter;
  CStringList list;
  list.SetNotifier(&counter);
  Settle();
  list.Add(nullptr);
  list.SetText(0, "x");
  list.SetText(3, "past the end");
  // Add and the first SetText make the two notifications; index 3 lies past the end, so that call
  // changes nothing and notifies nobody.
  EXPECT_EQ(counter.count, 2);
  EXPECT_TRUE(list.IsDirty());
  list.SetText(0, nullptr);
  EXPECT_STREQ(list.Text(0), "");
  EXPECT_STREQ(list.Text(-1), "");
}

TEST(StringListNodesTest, ChangeFlagsCoverOnePropagationAndTheWalkVisitsEveryItem) {
  CStringList list;
  for (const char* text : {"a", "b", "c"}) list.Add(text);
  Settle();
  EXPECT_FALSE(list.IsMembershipChanged());
  EXPECT_FALSE(list.IsItemChanged());

  list.SetText(1, "B");
  EXPECT_FALSE(list.IsMembershipChanged());
  EXPECT_TRUE(list.IsItemChanged());
  EXPECT_FALSE(list.IsItemChangedAt(0));
  EXPECT_TRUE(list.IsItemChangedAt(1));
  Settle();
  // The next propagation's first change forgets the last one's flags.
  list.SetText(2, "C");
  EXPECT_FALSE(list.IsItemChangedAt(1));
  EXPECT_TRUE(list.IsItemChangedAt(2));
  Settle();

  list.RemoveAt(0);
  // An index past the end is ignored, so the list still holds "B" and "C" afterwards. Removal
  // counts as a membership change, not an item change.
  list.RemoveAt(5);
  EXPECT_TRUE(list.IsMembershipChanged());
  EXPECT_FALSE(list.IsItemChanged());
  std::vector<std::string> walked;
  editor::CRefString item;
  // Position 0 means the end, both for an empty list and after the last item; GetNext moves the
  // position on.
  for (int at = list.GetFirstPosition(); at != 0;) {
    ASSERT_EQ(list.GetNext(&at, &item), S_OK);
    walked.push_back(item.c_str());
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"B", "C"}));

  list.RemoveAll();
  EXPECT_EQ(list.GetFirstPosition(), 0);
}

TEST(StringListNodesTest, AReferenceForwardsTheWalkAndTheOneArgumentOperations) {
  CBooleanHolder owner;
  ListReference<editor::CRefString> items(owner);
  editor::CRefString item("stale");
  // The position and text start with leftover values to show that a failing GetNext clears both.
  // Without a list, RemoveAt and SetCurrent do nothing.
  int at = 7;
  EXPECT_EQ(items.GetFirstPosition(), 0);
  EXPECT_EQ(items.GetNext(&at, &item), E_FAIL);
  EXPECT_EQ(at, 0);
  EXPECT_STREQ(item.c_str(), "");
  items.RemoveAt(0);
  items.SetCurrent(0);

  CStringList list;
  list.Add("one");
  list.Add("two");
  items.PointAt(&list);
  at = items.GetFirstPosition();
  ASSERT_EQ(items.GetNext(&at, &item), S_OK);
  EXPECT_STREQ(item.c_str(), "one");
  items.RemoveAt(0);
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_STREQ(list.Text(0), "two");
}

TEST(StringListNodesTest, MergeKeepsSourceOrder) {
  CStringHolder head("head"), tail("tail");
  CStringList middle;
  middle.Add("m1");
  middle.Add("m2");
  CListMergeNode merge;
  merge.AddSource(&head);
  merge.AddSource(&middle);
  merge.AddSource(&tail);
  // A single string counts as one item and a list as all of its items: 1 + 2 + 1 = 4, so "tail"
  // has index 3.
  ASSERT_EQ(merge.GetCount(), 4);
  const char* expected[] = {"head", "m1", "m2", "tail"};
  editor::CRefString item;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(merge.GetItem(i, &item), S_OK);
    EXPECT_STREQ(item.c_str(), expected[i]);
  }
  EXPECT_EQ(merge.GetItem(4, &item), E_INVALIDARG);
  EXPECT_STREQ(item.c_str(), "");
}

TEST(StringListNodesTest, MultiSelectCountsAcrossEntries) {
  CStringList three;
  for (const char* item : {"a", "b", "c"}) three.Add(item);
  CIntegerHolder before(-1), inList(2), after(-1);
  CMultiSelectNode select;
  select.AddItem(&before);
  select.AddList(&three, &inList, -2);
  select.AddItem(&after);
  // Entries are numbered straight through: `before` is 0, the list's items are 1 to 3 and `after`
  // is 4. Item 2 of the list therefore reads as 1 + 2 = 3.
  EXPECT_EQ(select.GetValue(), 3);

  struct Case {
    int set, before, inList, after, reads;
  };
  // A write selects one entry and resets the others, single items to -1 and the list to the -2
  // given to AddList. Setting 4 puts 0 in `after`; 9 is past the last entry, so it clears
  // everything and reads as -1.
  const Case cases[] = {{4, -1, -2, 0, 4}, {0, 0, -2, -1, 0}, {1, -1, 0, -1, 1}, {-1, -1, -2, -1, -1}, {9, -1, -2, -1, -1}};
  for (const Case& c : cases) {
    select.SetValue(c.set);
    EXPECT_EQ(before.GetValue(), c.before) << c.set;
    EXPECT_EQ(inList.GetValue(), c.inList) << c.set;
    EXPECT_EQ(after.GetValue(), c.after) << c.set;
    EXPECT_EQ(select.GetValue(), c.reads) << c.set;
  }
}

}  // namespace
