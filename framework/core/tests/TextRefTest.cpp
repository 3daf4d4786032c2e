/*
 * Checks the TextRef holder: how it behaves while it holds no text object, how it searches and
 * copies ranges, and how its edits change the text. A holder starts without an object and gets one
 * from the first append or insert that brings characters. The fixture sets up the staged broker
 * first, since those objects are created during the tests.
 */
#include "core/text/TextRef.h"

#include <gtest/gtest.h>

#include <vector>

#include "StagedBroker.h"
#include "TestText.h"

namespace {

using testsupport::MakeText;
using testsupport::Narrow;

class TextRefTest : public testing::Test {
 protected:
  void SetUp() override { testsupport::UseStagedBroker(); }
};

TEST_F(TextRefTest, AHolderWithoutTextIsTheEmptyText) {
  TextRef none;
  EXPECT_EQ(none.Get(), nullptr);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_EQ(none.Size(), 0);
  // Reading from a holder without text gives 0, while writing to it is a failure.
  EXPECT_EQ(none.GetAt(0), 0u);
  EXPECT_EQ(none.SetAt(0, 'a'), E_FAIL);
  EXPECT_EQ(none.Clear(), S_OK);
  EXPECT_EQ(none.FindChar('a', 0), -1);
  EXPECT_EQ(none.Duplicate().Get(), nullptr);
  EXPECT_EQ(none.Append(MakeText("").Get()), S_OK);  // an empty source appends nothing
  EXPECT_EQ(none.Get(), nullptr);
}

TEST_F(TextRefTest, MidCopiesOnlyARangeInsideTheText) {
  TextRef text("abcde");
  struct Case {
    long start, count;
    // A count of -1 means up to the end. A range that passes the end is not clipped: start 4 with
    // count 3 would reach 7 in a text of 5, so the part is empty.
    const char* expected;
  } cases[] = {{2, -1, "cde"}, {4, 3, ""}, {0, 5, "abcde"}, {5, 0, ""}, {1, 2, "bc"}, {-1, 1, ""}, {6, -1, ""}};
  for (const Case& c : cases) {
    TextRef part = text.Mid(c.start, c.count);
    ASSERT_NE(part.Get(), nullptr);
    EXPECT_NE(part.Get(), text.Get());
    EXPECT_EQ(Narrow(part.Get()), c.expected) << c.start << "," << c.count;
  }
}

TEST_F(TextRefTest, RangeWalksExcludeTheirEnd) {
  TextRef text("01234567");
  std::vector<char> tested;
  // With the start above the end the walk runs backwards. It visits 5 down to 1, leaves out 0, and
  // returns 0, its end, because nothing matched.
  const long found = text.FindCharIf(5, 0, [&](ULONG c) {
    tested.push_back(static_cast<char>(c));
    return c == 'x';
  });
  EXPECT_EQ(found, 0);
  EXPECT_EQ(tested, (std::vector<char>{'5', '4', '3', '2', '1'}));
  EXPECT_EQ(text.FindCharInRange(2, 6, '4'), 4);
  EXPECT_EQ(text.FindCharInRange(2, 4, '4'), 4);  // not found: the end
  EXPECT_EQ(text.FindCharInRange(7, 2, '3'), 3);
  EXPECT_EQ(text.FindChar('3', 0), 3);
  EXPECT_EQ(text.FindChar('3', 4), -1);
  // A start beyond the last character is not an error; it just finds nothing.
  EXPECT_EQ(text.FindChar('7', 100), -1);
  EXPECT_EQ(text.FindText(MakeText("345").Get()), 3);
  EXPECT_EQ(text.FindText(MakeText("346").Get()), -1);
  EXPECT_EQ(text.FindText(MakeText("012345678").Get()), -1);
}

TEST_F(TextRefTest, EditingOperationsBuildTheText) {
  TextRef text;
  EXPECT_EQ(text.AppendChar('b'), S_OK);  // creates the text object
  EXPECT_EQ(text.Append(MakeText("cd").Get()), S_OK);
  EXPECT_EQ(text.Insert(0, MakeText("a").Get()), S_OK);
  EXPECT_EQ(Narrow(text.Get()), "abcd");
  // The arguments are a start and a count: 2 characters from index 1, "bc", give way to three. The
  // next call removes those three again.
  EXPECT_EQ(text.ReplaceRange(1, 2, MakeText("XYZ").Get()), S_OK);
  EXPECT_EQ(Narrow(text.Get()), "aXYZd");
  EXPECT_EQ(text.ReplaceRange(1, 3, nullptr), S_OK);
  EXPECT_EQ(Narrow(text.Get()), "ad");
  TextRef other("!");
  EXPECT_EQ(text.AppendRef(other), S_OK);
  EXPECT_EQ(text.SetAt(0, 'A'), S_OK);
  EXPECT_EQ(text.GetAt(0), static_cast<ULONG>('A'));
  EXPECT_EQ(Narrow(text.Get()), "Ad!");

  // The duplicate must have characters of its own, so clearing the original leaves it as it was.
  TextRef copy = text.Duplicate();
  EXPECT_EQ(text.Clear(), S_OK);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(Narrow(copy.Get()), "Ad!");
  EXPECT_EQ(copy.AssignString("new"), S_OK);
  EXPECT_EQ(Narrow(copy.Get()), "new");
}

TEST_F(TextRefTest, InsertingIntoAnEmptyHolderTakesTheSourcesClass) {
  TextRef text;
  ASSERT_EQ(text.Insert(0, MakeText("plain", CLSID_PlainTextObject).Get()), S_OK);
  EXPECT_EQ(Narrow(text.Get()), "plain");
  InterfacePtr<IPlainTextObject> plain;
  EXPECT_EQ(plain.QueryFrom(text.Get()), S_OK);
}

}  // namespace
