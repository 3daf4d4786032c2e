/*
 * Checks the free functions that carry characters between text objects, byte buffers, fixed char
 * arrays and plain strings, and those that compare, clone, assign and replace text. The fixture
 * sets up the staged broker before a test body creates its first text object. Results are mostly
 * narrowed back to plain strings and compared with literals, beside the codes expected for missing
 * arguments.
 */
#include "core/text/TextFunctions.h"

#include <gtest/gtest.h>

#include <cstring>

#include "StagedBroker.h"
#include "TestText.h"

namespace {

using testsupport::BufferText;
using testsupport::MakeText;
using testsupport::Narrow;

class TextFunctions : public testing::Test {
 protected:
  void SetUp() override { testsupport::UseStagedBroker(); }
};

TEST_F(TextFunctions, NarrowTextRoundTripsThroughTextObjectsAndBuffers) {
  ITextObject* raw = nullptr;
  ASSERT_EQ(CreateTextFromString("Hello, world", &raw), S_OK);
  // Adopt takes over the reference that the creation call left in raw, so the holder releases it
  // and raw must not be released by hand.
  auto text = InterfacePtr<ITextObject>::Adopt(raw);
  EXPECT_EQ(text->GetLength(), 12);

  InterfacePtr<IKSOBuffer> buffer;
  ASSERT_EQ(TextToBuffer(text.Get(), buffer.Receive()), S_OK);
  EXPECT_EQ(buffer->GetSize(), 13u);  // with its NUL
  EXPECT_EQ(BufferText(buffer.Get()), "Hello, world");

  ShortString shortString;
  ASSERT_EQ(TextToShortString(text.Get(), shortString), S_OK);
  EXPECT_STREQ(shortString.c_str(), "Hello, world");
  EXPECT_EQ(NarrowText(text.Get()), "Hello, world");
  EXPECT_EQ(NarrowText(nullptr), "");
  EXPECT_EQ(NarrowText(NewText("Hello, world").Get()), "Hello, world");

  // A null text is a failure here, although NarrowText just above turns it into the empty string.
  // A null place for the result is a bad argument instead.
  EXPECT_EQ(TextToBuffer(nullptr, buffer.Receive()), E_FAIL);
  EXPECT_EQ(TextToBuffer(text.Get(), nullptr), E_INVALIDARG);
  EXPECT_EQ(CreateTextFromString(nullptr, &raw), E_INVALIDARG);
  EXPECT_EQ(CreateTextObject(nullptr), E_INVALIDARG);
}

TEST_F(TextFunctions, WideCharactersAreConvertedInTheAnsiCodePage) {
  if (GetACP() != 1252) GTEST_SKIP() << "expects the Western code page";
  auto text = MakeText("");
  const wchar_t wide[] = L"\u00e9t\u00e9 \u20ac";  // "été €": one byte each in 1252
  ASSERT_EQ(text->ReplaceRangeWithChars(0, 0, wide, 5), S_OK);
  InterfacePtr<IKSOBuffer> buffer;
  ASSERT_EQ(TextToBuffer(text.Get(), buffer.Receive()), S_OK);
  // Five characters become five bytes plus the NUL, hence the size 6 below. The escape \xE9 ends
  // before the t because t is not a hex digit.
  EXPECT_EQ(BufferText(buffer.Get()), "\xE9t\xE9 \x80");
  EXPECT_EQ(buffer->GetSize(), 6u);
  EXPECT_EQ(NarrowText(text.Get()), "\xE9t\xE9 \x80");

  // The way back must agree: the same five bytes, widened in code page 1252, give a text equal to
  // the wide original.
  auto back = MakeText("\xE9t\xE9 \x80");
  EXPECT_EQ(CompareText(back.Get(), text.Get()), 0);
}

TEST_F(TextFunctions, CopyTextToCharsNeedsRoomForTheTerminator) {
  auto text = MakeText("abcd");
  char buffer[8];
  // The fill shows whether a refused copy wrote anything. Four characters and the NUL need 5
  // bytes, so size 4 must fail and leave the '#' in place.
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(CopyTextToChars(text.Get(), buffer, 4), E_FAIL);
  EXPECT_EQ(buffer[0], '#');
  EXPECT_EQ(CopyTextToChars(text.Get(), buffer, 5), S_OK);
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(CopyTextToChars(nullptr, buffer, 5), E_INVALIDARG);
  EXPECT_EQ(CopyTextToChars(text.Get(), nullptr, 5), E_INVALIDARG);
}

TEST_F(TextFunctions, SettingFromAStringWorksWithAndWithoutTheMutableFace) {
  for (const GUID* clsid : {&CLSID_TextObject, &CLSID_PlainTextObject}) {
    // The old text has 8 characters and the new one 3, so a set that only overwrote the start
    // would leave a visible tail.
    auto text = MakeText("old text", *clsid);
    EXPECT_EQ(SetTextFromString("new", text.Get()), S_OK);
    EXPECT_EQ(Narrow(text.Get()), "new");
  }
  EXPECT_EQ(SetTextFromString(nullptr, MakeText("x").Get()), E_INVALIDARG);
  EXPECT_EQ(SetTextFromString("x", nullptr), E_INVALIDARG);
}

TEST_F(TextFunctions, CloneAndAssignCopyTheCharacters) {
  auto source = MakeText("source", CLSID_PlainTextObject);
  InterfacePtr<ITextObject> clone;
  ASSERT_EQ(CloneText(source.Get(), clone.Receive()), S_OK);
  EXPECT_NE(clone.Get(), source.Get());
  EXPECT_EQ(Narrow(clone.Get()), "source");
  InterfacePtr<IPlainTextObject> plain;
  EXPECT_EQ(plain.QueryFrom(clone.Get()), S_OK);  // of the source's class
  EXPECT_EQ(CloneText(nullptr, clone.Receive()), E_FAIL);

  // Longer than the source on purpose: the assignment has to shorten the destination as well as
  // overwrite it.
  auto destination = MakeText("a much longer destination");
  EXPECT_EQ(AssignText(destination.Get(), source.Get()), S_OK);
  EXPECT_EQ(Narrow(destination.Get()), "source");
  EXPECT_EQ(AssignText(destination.Get(), nullptr), E_INVALIDARG);
}

TEST_F(TextFunctions, ComparisonPutsTheShorterTextFirstOnEqualPrefixes) {
  struct Case {
    const char* a;
    const char* b;
    int exact;
    int noCase;
  } cases[] = {
      {"abc", "abc", 0, 0},  {"abc", "abd", -1, -1}, {"ab", "abc", -1, -1}, {"abc", "ab", 1, 1},
      {"", "", 0, 0},        {"", "a", -1, -1},      {"ABC", "abc", -1, 0}, {"b", "A", 1, 1},
  };
  // "ABC" sorts before "abc" in the exact comparison because 'A' (0x41) is less than 'a' (0x61),
  // and the two are equal without case. "b" follows "A" either way.
  for (const Case& c : cases) {
    auto a = MakeText(c.a);
    auto b = MakeText(c.b);
    EXPECT_EQ(CompareText(a.Get(), b.Get()), c.exact) << c.a << " / " << c.b;
    EXPECT_EQ(CompareTextNoCase(a.Get(), b.Get()), c.noCase) << c.a << " / " << c.b;
  }
  // A missing text is the empty text.
  EXPECT_EQ(CompareText(nullptr, MakeText("").Get()), 0);
  EXPECT_EQ(CompareText(nullptr, MakeText("a").Get()), -1);
}

TEST_F(TextFunctions, ReplaceAllTextCountsEachReplacementAndScansOnAfterIt) {
  struct Case {
    const char* text;
    const char* search;
    const char* replacement;
    long count;
    const char* result;
  } cases[] = {
      {"aaa", "a", "aa", 3, "aaaaaa"},          // a replacement is not searched again
      {"ababab", "ab", "", 3, ""},
      {"a\r\nb\r\n", "\r\n", "\n", 2, "a\nb\n"},
      {"hello", "x", "y", 0, "hello"},
      {"abc", "", "x", 0, "abc"},               // an empty search finds nothing
      {"aaaa", "aa", "b", 2, "bb"},
  };
  for (const Case& c : cases) {
    // For "aaaa" and "aa" the matches are at 0 and 2. The one at 1 overlaps the first and is not
    // counted.
    auto text = MakeText(c.text);
    EXPECT_EQ(ReplaceAllText(text.Get(), MakeText(c.search).Get(), MakeText(c.replacement).Get()), c.count)
        << c.text;
    EXPECT_EQ(Narrow(text.Get()), c.result) << c.text;
  }
  auto text = MakeText("x-x");
  // A null replacement deletes the matches, as an empty one does.
  EXPECT_EQ(ReplaceAllText(text.Get(), MakeText("x").Get(), nullptr), 2);
  EXPECT_EQ(Narrow(text.Get()), "-");
  // The text as its own search.
  EXPECT_EQ(ReplaceAllText(text.Get(), text.Get(), MakeText("whole").Get()), 1);
  // The search text was the edited text itself, "-" at that point, so it changed under the running
  // scan. The one match must still be counted and the scan must end.
  EXPECT_EQ(Narrow(text.Get()), "whole");
}

}  // namespace
