/*
 * Pins down both the behaviour and the memory layout of ShortString, which keeps up to seven
 * characters inside the object and longer texts in a heap block that copies share by a count. The
 * helpers at the top look behind the interface: they read the object's marker byte, the share
 * count in front of the text and the allocated block size. The tests combine them with the public
 * calls, so a changed layout fails here even when the texts stay right. The fixture near the end
 * repeats construction and growth at the length limit and one character past it.
 */
#include "core/text/ShortString.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <string>
#include <vector>

namespace {

// Inline markers run from 7 down to 0, so 255 cannot be mistaken for an inline length.
constexpr unsigned char kHeap = 255;

// Reads the raw object, so it holds only as long as the marker stays in byte 7.
unsigned char Marker(const ShortString& s) { return reinterpret_cast<const unsigned char*>(&s)[7]; }
bool IsHeap(const ShortString& s) { return Marker(s) == kHeap; }
// Valid for heap strings only: an inline text starts at the object itself, and the byte before it
// belongs to something else. The unsigned cast keeps a count of 255 from reading as -1.
int Shares(const ShortString& s) { return static_cast<unsigned char>(s.c_str()[-1]); }
// The heap block's allocated size: share count, characters and NUL.
size_t BlockSize(const ShortString& s) { return _msize(const_cast<char*>(s.c_str()) - 1); }

// The marker stores the free characters, not the length: "abc" would give 4. For the full
// "abcdefg" it is 0 and so doubles as the terminating NUL, which is how seven characters fit
// without an extra byte.
TEST(ShortString, ShortTextsStayInlineWithTheLengthMarkerInByteSeven) {
  for (const char* text : {"", "a", "abcdef", "abcdefg"}) {
    const ShortString s(text);
    const int length = static_cast<int>(strlen(text));
    SCOPED_TRACE(text);
    EXPECT_EQ(Marker(s), 7 - length);
    EXPECT_EQ(s.GetLength(), length);
    EXPECT_STREQ(s.c_str(), text);
    // The inline text begins at the object's own address, so a pointer from c_str() lasts no
    // longer than the object.
    EXPECT_EQ(static_cast<const void*>(s.c_str()), static_cast<const void*>(&s));
  }
}

// Eight characters are the first length that no longer fits inline.
TEST(ShortString, LongerTextsLiveInAnExactHeapBlockWithA24BitLength) {
  const ShortString s("abcdefgh");
  ASSERT_TRUE(IsHeap(s));
  const unsigned char* raw = reinterpret_cast<const unsigned char*>(&s);
  // The length lies in bytes 4 to 6, lowest byte first, directly below the marker.
  EXPECT_EQ(raw[4] | raw[5] << 8 | raw[6] << 16, 8);
  EXPECT_EQ(s.GetLength(), 8);
  EXPECT_STREQ(s.c_str(), "abcdefgh");
  EXPECT_EQ(Shares(s), 1);
  EXPECT_EQ(BlockSize(s), 10u);
}

// Growth leaves no spare room: the block is 10 bytes for 8 characters and 12 for 10, so a further
// append needs another block size again.
TEST(ShortString, AppendingToSevenCharactersMovesToANineByteBlock) {
  ShortString s("abcdefg");
  s += 'h';
  ASSERT_TRUE(IsHeap(s));
  EXPECT_STREQ(s.c_str(), "abcdefgh");
  EXPECT_EQ(BlockSize(s), 10u);  // share count, 8 characters, NUL
  s += "ij";
  EXPECT_STREQ(s.c_str(), "abcdefghij");
  EXPECT_EQ(BlockSize(s), 12u);
}

// A length of -1 means the whole text up to its NUL, and a null text gives an empty string with or
// without it. The lengths 3 and 9 cut the same buffer once to an inline and once to a heap string.
TEST(ShortString, ConstructsFromTextsBuffersAndRepeatedCharacters) {
  struct Case {
    ShortString value;
    const char* expected;
  };
  const Case cases[] = {
      {ShortString(), ""},
      {ShortString(static_cast<const char*>(nullptr)), ""},
      {ShortString(nullptr, -1), ""},
      {ShortString("abcdef", 3), "abc"},
      {ShortString("abcdefghijk", -1), "abcdefghijk"},
      {ShortString("abcdefghijk", 9), "abcdefghi"},
      {ShortString('x', 3), "xxx"},
      {ShortString('x', 9), "xxxxxxxxx"},
      {ShortString('x', 0), ""},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(c.value.c_str(), c.expected);
    EXPECT_EQ(c.value.GetLength(), static_cast<int>(strlen(c.expected)));
  }
}

// Copying and assigning add a sharer instead of duplicating the text, which the equal pointers and
// the count of 3 show.
TEST(ShortString, CopiesShareTheBlockUntilOneIsWritten) {
  ShortString a("shared text");
  ShortString b(a);
  ShortString c;
  c = a;
  EXPECT_EQ(a.c_str(), b.c_str());
  EXPECT_EQ(a.c_str(), c.c_str());
  EXPECT_EQ(Shares(a), 3);

  // Asking for no extra room still hands out writable memory, so b has to leave the shared block
  // first; otherwise the capital S would show up in a and c as well.
  char* buffer = b.GetBuffer(0);
  buffer[0] = 'S';
  b.ReleaseBuffer();
  EXPECT_STREQ(b.c_str(), "Shared text");
  EXPECT_STREQ(a.c_str(), "shared text");
  EXPECT_STREQ(c.c_str(), "shared text");
  // The block lost b and keeps a and c, while b owns a fresh one.
  EXPECT_EQ(Shares(a), 2);
  EXPECT_EQ(Shares(b), 1);

  // Clearing gives up the share and returns c to the empty inline form, whose marker is 7.
  c.Clear();
  EXPECT_EQ(Shares(a), 1);
  EXPECT_EQ(Marker(c), 7);
}

// The count is a single byte. The original and 254 copies fill it to 255, and one more sharer
// would wrap it to 0, so the next copy gets a block of its own.
TEST(ShortString, ABlockWith255SharersIsNotSharedFurther) {
  const ShortString original("many sharers");
  std::vector<ShortString> copies(254, original);
  EXPECT_EQ(Shares(original), 255);

  const ShortString own(original);
  EXPECT_NE(own.c_str(), original.c_str());
  EXPECT_STREQ(own.c_str(), "many sharers");
  EXPECT_EQ(Shares(own), 1);
  EXPECT_EQ(Shares(original), 255);
  // The 254 copies give back their shares, 255 - 254 = 1; the refused copy left no trace in the
  // count.
  copies.clear();
  EXPECT_EQ(Shares(original), 1);
}

// A move passes the same block on without touching the share count, so the text pointer survives
// both moves and the count is still 1 at the end.
TEST(ShortString, MovingHandsOverTheBlockAndLeavesTheSourceEmpty) {
  ShortString source("moved along");
  const char* text = source.c_str();
  ShortString target(std::move(source));
  EXPECT_EQ(target.c_str(), text);
  EXPECT_EQ(source.GetLength(), 0);  // NOLINT(bugprone-use-after-move): defined as empty
  source = std::move(target);
  EXPECT_EQ(source.c_str(), text);
  EXPECT_EQ(Shares(source), 1);
}

// The operator + builds a new string and leaves its left side as it was. Appending a null text
// changes nothing, and 2 + 2 + 1 characters still fit inline.
TEST(ShortString, ConcatenatesAndAppendsStringsTextsAndCharacters) {
  const ShortString left("abc");
  EXPECT_STREQ((left + ShortString("def")).c_str(), "abcdef");
  EXPECT_STREQ((left + "defghij").c_str(), "abcdefghij");
  EXPECT_STREQ(left.c_str(), "abc");

  ShortString s("ab");
  s += ShortString("cd");
  s += 'e';
  s += static_cast<const char*>(nullptr);
  EXPECT_STREQ(s.c_str(), "abcde");
  EXPECT_FALSE(IsHeap(s));
}

// The appended text lies in the very storage that is being changed. With "abcd" the result has
// eight characters, so the inline bytes being read give way to the heap form; with the heap string
// the source "56789" sits in the block that has to grow. The characters must be copied before the
// old storage goes.
TEST(ShortString, AppendsItselfInlineAndOnTheHeap) {
  ShortString inlined("abc");
  inlined += inlined;
  EXPECT_STREQ(inlined.c_str(), "abcabc");
  ShortString growing("abcd");
  growing += growing;
  EXPECT_STREQ(growing.c_str(), "abcdabcd");
  ShortString heap("0123456789");
  heap += heap.c_str() + 5;
  EXPECT_STREQ(heap.c_str(), "012345678956789");
}

// The source may point into the string's own block, so that block must not be released before the
// copy is made. A short text assigned to a heap string brings it back inline, unlike Format and
// ReleaseBuffer.
TEST(ShortString, AssignsFromTextsIncludingItsOwnCharacters) {
  ShortString s("a longer text");
  s = s.c_str() + 2;
  EXPECT_STREQ(s.c_str(), "longer text");
  s = "short";
  EXPECT_STREQ(s.c_str(), "short");
  EXPECT_FALSE(IsHeap(s));
  s = s;
  EXPECT_STREQ(s.c_str(), "short");
}

// Positions count from 0, and -1 stands for not found as well as for a null search text. In
// "abcdcd" the letter c is at 2 and 4, which tells the two search directions apart.
TEST(ShortString, FindsCharactersAndTexts) {
  const ShortString s("abcdcd");
  EXPECT_EQ(s.Find('c'), 2);
  EXPECT_EQ(s.ReverseFind('c'), 4);
  EXPECT_EQ(s.Find('x'), -1);
  EXPECT_EQ(s.ReverseFind('x'), -1);
  EXPECT_EQ(s.Find("cd"), 2);
  EXPECT_EQ(s.Find("dc"), 3);
  EXPECT_EQ(s.Find("ce"), -1);
  EXPECT_EQ(s.Find(static_cast<const char*>(nullptr)), -1);
}

// Starts past the end and negative counts give an empty string, and counts that are too large stop
// at the end. The start of Mid is unsigned: -1 becomes 4294967295, and adding the count 2 in 32
// bits would wrap to 1, so a plain check of the sum would let it through.
TEST(ShortString, SubstringsClampTheirArguments) {
  const ShortString s("abcdef");
  struct Case {
    ShortString value;
    const char* expected;
  };
  const Case cases[] = {
      {s.Mid(2, 3), "cde"}, {s.Mid(4, 10), "ef"}, {s.Mid(2), "cdef"}, {s.Mid(9, 1), ""},
      {s.Mid(6), ""},       {s.Mid(9), ""},       {s.Mid(0, 0), ""},  {s.Mid(static_cast<unsigned>(-1), 2), ""},
      {s.Left(2), "ab"},    {s.Left(10), "abcdef"}, {s.Left(-1), ""},
      {s.Right(2), "ef"},   {s.Right(10), "abcdef"}, {s.Right(-1), ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.value.c_str(), c.expected);
}

// The requested size is in characters without the NUL: 7 still fits inline, while 20 needs 1 + 20
// + 1 = 22 bytes.
TEST(ShortString, GetBufferGrowsExactlyWithoutChangingTheLength) {
  ShortString inlined("ab");
  char* small = inlined.GetBuffer(7);
  EXPECT_EQ(static_cast<void*>(small), static_cast<void*>(&inlined));
  EXPECT_EQ(inlined.GetLength(), 2);
  // The seven characters and their NUL fill bytes 0 to 7, so the NUL lands on the marker.
  // ReleaseBuffer without a length then measures the text anew.
  strcpy(small, "abcdefg");
  inlined.ReleaseBuffer();
  EXPECT_EQ(inlined.GetLength(), 7);
  EXPECT_EQ(Marker(inlined), 0);

  ShortString s("ab");
  char* buffer = s.GetBuffer(20);
  EXPECT_TRUE(IsHeap(s));
  EXPECT_EQ(s.GetLength(), 2);
  EXPECT_STREQ(buffer, "ab");
  EXPECT_EQ(BlockSize(s), 22u);
  strcpy(buffer, "twenty characters...");
  // An explicit length cuts the text there, and the string keeps its heap block although six
  // characters would fit inline.
  s.ReleaseBuffer(6);
  EXPECT_STREQ(s.c_str(), "twenty");
  EXPECT_TRUE(IsHeap(s));
}

// A result of four characters does not move the string back inline.
TEST(ShortString, FormatsAnyLengthAndStaysOnTheHeap) {
  ShortString s("a text longer than the result");
  s.Format("%d-%s", 7, "ab");
  EXPECT_STREQ(s.c_str(), "7-ab");
  EXPECT_EQ(s.GetLength(), 4);
  EXPECT_TRUE(IsHeap(s));

  const std::string wide(2000, 'w');
  s.Format("[%s]", wide.c_str());
  EXPECT_EQ(s.c_str(), "[" + wide + "]");
  EXPECT_EQ(s.GetLength(), 2002);
}

// The arguments point into the string that is being overwritten, once inline and once on the heap,
// so the result must be complete before the old text goes: "abc" becomes "abc|abc|3". The second
// holder of the text must not see the change.
TEST(ShortString, FormatReadsArgumentsThatPointIntoTheString) {
  for (const char* start : {"abc", "a heap-held text"}) {
    ShortString s(start);
    ShortString shared(s);
    s.Format("%s|%s|%d", s.c_str(), s.c_str(), s.GetLength());
    const std::string expected = std::string(start) + "|" + start + "|" + std::to_string(strlen(start));
    EXPECT_EQ(s.c_str(), expected);
    EXPECT_STREQ(shared.c_str(), start);
  }
}

// Fields are numbered from 1, and a text has one field more than it has separators, so an empty
// text has one empty field. Field 0 and numbers past the last give an empty string, the same as a
// field that is really empty.
TEST(ShortString, CountsAndTakesFields) {
  struct Case {
    const char* text;
    int fields;
    int n;
    const char* field;
  };
  const Case cases[] = {
      {"a,,b", 3, 3, "b"}, {"a,,b", 3, 2, ""},   {"a,,b", 3, 1, "a"}, {"a,", 2, 2, ""},
      {"a,", 2, 1, "a"},   {"", 1, 1, ""},       {"ab,cd", 2, 3, ""}, {",x", 2, 1, ""},
      {",x", 2, 2, "x"},   {"one", 1, 0, ""},    {"x,yy,zzz", 3, 2, "yy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " field " + std::to_string(c.n));
    const ShortString s(c.text);
    EXPECT_EQ(s.CountFields(','), c.fields);
    EXPECT_STREQ(s.GetField(c.n, ',').c_str(), c.field);
  }
}

// The cursor remembers the last field found and the position of its final character: "alpha" ends
// at 4, just before the comma at 5. A later field is then searched from there instead of from the
// start.
TEST(ShortString, GetFieldResumesFromItsCursor) {
  const ShortString s("alpha,,gamma,delta");
  ShortString::FieldCursor cursor;
  EXPECT_STREQ(s.GetField(1, ',', &cursor).c_str(), "alpha");
  EXPECT_EQ(cursor.offset, 4);
  EXPECT_EQ(cursor.field, 1);
  EXPECT_STREQ(s.GetField(2, ',', &cursor).c_str(), "");
  EXPECT_EQ(cursor.field, 2);
  EXPECT_STREQ(s.GetField(4, ',', &cursor).c_str(), "delta");
  EXPECT_EQ(cursor.field, 4);
  // Asking for a field at or before the cursor starts from the beginning.
  EXPECT_STREQ(s.GetField(3, ',', &cursor).c_str(), "gamma");
  // Past the end: empty, and the cursor is reset.
  EXPECT_STREQ(s.GetField(5, ',', &cursor).c_str(), "");
  EXPECT_EQ(cursor.offset, 0);
  EXPECT_EQ(cursor.field, 0);

  // An empty first field leaves the cursor before the text; resuming still works.
  const ShortString leading(",b,c");
  ShortString::FieldCursor at;
  EXPECT_STREQ(leading.GetField(1, ',', &at).c_str(), "");
  EXPECT_STREQ(leading.GetField(3, ',', &at).c_str(), "c");
}

// The result tells whether something was replaced. An empty replacement deletes the match, but a
// null one refuses the call. An empty search text matches at the front when a single replacement
// is asked for.
TEST(ShortString, ReplacesTheFirstOrEveryOccurrence) {
  struct Case {
    const char* text;
    const char* search;
    const char* replacement;
    bool all;
    bool replaced;
    const char* result;
  };
  const Case cases[] = {
      {"abcabc", "b", "XY", true, true, "aXYcaXYc"},
      {"abcabc", "b", "XY", false, true, "aXYcabc"},
      {"abcabc", "abc", "", true, true, ""},
      {"aaa", "a", "aa", true, true, "aaaaaa"},  // inserted text is not searched again
      {"abcabc", "x", "y", true, false, "abcabc"},
      {"abc", nullptr, "y", true, false, "abc"},
      {"abc", "b", nullptr, true, false, "abc"},
      {"abc", "", "y", true, false, "abc"},  // an empty search text replaces nothing
      {"abc", "", "y", false, true, "yabc"},
      {"a short one", "short", "considerably longer", true, true, "a considerably longer one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ShortString s(c.text);
    EXPECT_EQ(s.Replace(c.search, c.replacement, c.all), c.replaced);
    EXPECT_STREQ(s.c_str(), c.result);
  }
}

// Both arguments change under the call unless they are kept first. Here "ab-ab" is replaced by
// "ab-ab-ab"; it matches once at the start, and the remaining "-ab" follows.
TEST(ShortString, ReplaceTakesArgumentsFromItself) {
  ShortString s("ab-ab-ab");
  EXPECT_TRUE(s.Replace(s.c_str() + 3, s.c_str(), true));
  EXPECT_STREQ(s.c_str(), "ab-ab-ab-ab");
  ShortString t("x.y");
  t.Replace(".", t.c_str(), false);
  EXPECT_STREQ(t.c_str(), "xx.yy");
}

// The 24-bit length limits texts to kMaxLength characters; longer ones are
// refused rather than stored with a wrapped length.
class ShortStringLimit : public ::testing::Test {
 protected:
  // One text exactly at the limit and one a single character past it.
  const std::string longest_ = std::string(ShortString::kMaxLength, 'L');
  const std::string tooLong_ = std::string(ShortString::kMaxLength + 1, 'T');
};

// A text that is too long gives an empty string, not a shortened one, in the three constructors
// alike.
TEST_F(ShortStringLimit, ConstructionKeepsTheLongestTextAndRefusesLonger) {
  const ShortString longest(longest_.c_str());
  EXPECT_EQ(longest.GetLength(), ShortString::kMaxLength);
  EXPECT_EQ(longest.c_str()[ShortString::kMaxLength - 1], 'L');
  EXPECT_EQ(ShortString(tooLong_.c_str()).GetLength(), 0);
  EXPECT_EQ(ShortString(tooLong_.c_str(), ShortString::kMaxLength + 1).GetLength(), 0);
  EXPECT_EQ(ShortString('c', ShortString::kMaxLength + 1).GetLength(), 0);
}

TEST_F(ShortStringLimit, GrowingPastTheLimitLeavesTheStringUnchanged) {
  ShortString s(longest_.c_str());
  const char* text = s.c_str();
  s += 'x';
  s += "xy";
  s += ShortString("z");
  EXPECT_EQ(s.GetLength(), ShortString::kMaxLength);
  // The same pointer shows that the refused appends did not even replace the block.
  EXPECT_EQ(s.c_str(), text);

  const ShortString joined = ShortString("ab") + tooLong_.c_str();
  EXPECT_STREQ(joined.c_str(), "ab");
  EXPECT_EQ((s + "x").GetLength(), ShortString::kMaxLength);

  ShortString small("small");
  // A refused buffer request returns null, so a caller that may ask for this much has to check
  // before writing.
  EXPECT_EQ(small.GetBuffer(ShortString::kMaxLength + 1), nullptr);
  EXPECT_STREQ(small.c_str(), "small");
  EXPECT_FALSE(IsHeap(small));

  // The field width produces an output one character too long from an empty argument.
  small.Format("%*s", ShortString::kMaxLength + 1, "");
  EXPECT_STREQ(small.c_str(), "small");

  ShortString many(longest_.c_str());
  // Replacing one character by two would pass the limit by one; the call reports false and keeps
  // the text.
  EXPECT_FALSE(many.Replace("L", "LL", false));
  EXPECT_EQ(many.GetLength(), ShortString::kMaxLength);
}

}  // namespace
