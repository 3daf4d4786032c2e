/*
 * Checks a reference-counted string whose copies share one block until one of them changes. The
 * tests look beneath the public calls: HeaderOf reads the count and capacity stored before the
 * characters, and SharesBlock compares addresses to tell a shared block from a detached one. Empty
 * strings made without a block of their own share a single static one. Later tests cover buffer
 * access, searching, replacing, trimming, formatting and token lookup, where a cursor inside the
 * string makes results depend on correct state between calls.
 */
#include "media/RefString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace editor {
namespace {

// The block header lies directly before the first character, so stepping back by its size reaches
// it. The reference is good only while s keeps this block.
const CRefString::BlockHeader& HeaderOf(const CRefString& s) {
  return *reinterpret_cast<const CRefString::BlockHeader*>(s.c_str() - sizeof(CRefString::BlockHeader));
}

bool SharesBlock(const CRefString& a, const CRefString& b) { return a.c_str() == b.c_str(); }

TEST(RefString, EmptyStringsAllPointAtTheSharedEmptyBlockWhoseCountNeverChanges) {
  const char* empty = g_emptyRefString.c_str();
  {
    // These strings live in an inner scope so that the check after it also sees that destroying
    // them left the count alone.
    CRefString fromNull(nullptr);
    CRefString fromEmpty("");
    CRefString fromZero("abc", 0);
    CRefString copy(fromNull);
    CRefString assigned;
    assigned = copy;
    assigned = "";
    for (const CRefString* s : {&fromNull, &fromEmpty, &fromZero, &copy, &assigned}) {
      EXPECT_EQ(s->c_str(), empty);
      EXPECT_EQ(s->GetLength(), 0);
    }
    EXPECT_EQ(HeaderOf(copy).refs, CRefString::kEmptyBlockRefs);
  }
  EXPECT_EQ(HeaderOf(g_emptyRefString).refs, CRefString::kEmptyBlockRefs);
  EXPECT_EQ(HeaderOf(g_emptyRefString).capacity, 0);
}

// The growth rule doubles lengths below 2048 with a minimum of 32 (1 gives 32, 17 gives 34, 2047
// gives 4094) and adds 16 from 2048 on (3000 gives 3016). Construction from a whole text and
// appending follow it; construction with a length, and assignment to an empty string, take the
// exact size.
TEST(RefString, BlocksTakeTheirCapacityFromTheGrowthRuleOrExactlyAsAsked) {
  struct Case {
    int length;
    int capacity;
  };
  for (const Case& c : {Case{1, 32}, Case{16, 32}, Case{17, 34}, Case{2047, 4094}, Case{2048, 2064}, Case{3000, 3016}}) {
    SCOPED_TRACE(c.length);
    const std::string text(c.length, 'x');
    CRefString s(text.c_str());
    EXPECT_EQ(s.GetCapacity(), c.capacity);
    EXPECT_EQ(s.GetLength(), c.length);
    EXPECT_EQ(s.c_str()[c.length], '\0');
    EXPECT_EQ((CRefString("") + text.c_str()).GetCapacity(), c.capacity);
  }
  EXPECT_EQ(CRefString("abcdef", 4).GetCapacity(), 4);
  CRefString assigned;
  assigned = "hello";
  EXPECT_EQ(assigned.GetCapacity(), 5);
  // An unshared block large enough is reused, even for length 0.
  const char* block = assigned.c_str();
  assigned = "hi";
  EXPECT_EQ(assigned.c_str(), block);
  assigned = "";
  EXPECT_EQ(assigned.c_str(), block);
  EXPECT_EQ(assigned.GetLength(), 0);
}

TEST(RefString, CopiesShareUntilOneChangesThenEachKeepsItsOwnText) {
  CRefString original("shared text  ");
  CRefString copy(original);
  CRefString assigned;
  assigned = original;
  EXPECT_TRUE(SharesBlock(original, copy));
  EXPECT_TRUE(SharesBlock(original, assigned));
  EXPECT_EQ(HeaderOf(original).refs, 3);

  struct Change {
    const char* name;
    void (*apply)(CRefString&);
    const char* result;
  };
  // Each entry changes a copy that shares its block with three others, so it must detach before
  // writing. "trim leading" first assigns a new text, since the shared one has no leading space;
  // "format" reads its own old text as an argument.
  const Change changes[] = {
      {"append", [](CRefString& s) { s += "!"; }, "shared text  !"},
      {"trim trailing", [](CRefString& s) { s.TrimTrailingSpace(); }, "shared text"},
      {"trim leading", [](CRefString& s) { s = "  x"; s.TrimLeadingSpace(); }, "x"},
      {"replace", [](CRefString& s) { s.Replace("text", "word", 0); }, "shared word  "},
      {"buffer", [](CRefString& s) { s.GetBuffer(4)[0] = 'S'; s.ReleaseBuffer(); }, "Shared text  "},
      {"format", [](CRefString& s) { s.Format("%s-%d", s.c_str(), 7); }, "shared text  -7"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    CRefString changed(original);
    change.apply(changed);
    EXPECT_STREQ(changed.c_str(), change.result);
    EXPECT_FALSE(SharesBlock(changed, original));
    EXPECT_STREQ(original.c_str(), "shared text  ");
    EXPECT_STREQ(copy.c_str(), "shared text  ");
  }
  // Back to three once the changed copies are gone: detaching gave up exactly one reference each
  // time.
  EXPECT_EQ(HeaderOf(original).refs, 3);
}

TEST(RefString, AppendsGrowByTheRuleAndAStringMayBeAppendedToItself) {
  CRefString s("ab");
  // The source is the very block being extended. Capacity is already 32, so both doublings fit in
  // place, and the length to copy must be fixed before the text grows.
  s += s;
  EXPECT_STREQ(s.c_str(), "abab");
  s += s;
  EXPECT_STREQ(s.c_str(), "abababab");
  EXPECT_EQ(s.GetCapacity(), 32);
  s += 'c';
  s += static_cast<const char*>(nullptr);
  s.AppendNumber(-42);
  s.AppendNewLine();
  EXPECT_STREQ(s.c_str(), "ababababc-42\r\n");
  EXPECT_STREQ((std::string(20, 'y').c_str() + CRefString("z")).c_str(), (std::string(20, 'y') + "z").c_str());
  EXPECT_EQ((CRefString("") + "").c_str(), g_emptyRefString.c_str());
}

TEST(RefString, BufferAccessKeepsTheLengthUntilReleased) {
  CRefString s("abc");
  CRefString copy(s);
  char* buffer = s.GetBuffer(10);
  EXPECT_GE(s.GetCapacity(), 10);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(s.GetLength(), 3);
  std::strcpy(buffer, "abcdefgh");
  // -1 takes the length from the terminator, 8 here, while 2 below cuts the text there. Until one
  // of these calls the string still reports the old length of 3.
  s.ReleaseBuffer(-1);
  EXPECT_EQ(s.GetLength(), 8);
  s.ReleaseBuffer(2);
  EXPECT_STREQ(s.c_str(), "ab");
  EXPECT_STREQ(copy.c_str(), "abc");
  EXPECT_EQ(s.GetBuffer(4), s.c_str());  // unshared and large enough: the same text
  EXPECT_EQ(s.GetBufferOfLength(5), s.c_str());
  EXPECT_EQ(s.GetLength(), 5);
}

TEST(RefString, SearchesAndParts) {
  const CRefString s("a.b.c");
  EXPECT_EQ(s.Find('.'), 1);
  EXPECT_EQ(s.FindLast('.'), 3);
  EXPECT_EQ(s.Find('x'), -1);
  EXPECT_EQ(s.Find("b.c"), 2);
  // "c" matches at the last character and the text then ends, so a partial match at the end must
  // count as none.
  EXPECT_EQ(s.Find("c.d"), -1);

  const CRefString abc("abc");
  struct Part {
    CRefString value;
    const char* text;
  };
  const Part parts[] = {
      {abc.Substring(10, 2), ""}, {abc.Substring(1, 10), "bc"}, {abc.Substring(1), "bc"},
      {abc.Substring(3), ""},     {abc.Left(2), "ab"},          {abc.Left(10), "abc"},
      {CRefString("  \tx ").LeadingSpan(" \t"), "  \t"},        {abc.LeadingSpan("x"), ""},
  };
  for (const Part& part : parts) EXPECT_STREQ(part.value.c_str(), part.text);
}

// The result is 1 if anything was replaced, not a count: "aaa" has three replacements and gives 1.
// Searching inserted text would never finish on "a" to "aa". An empty replacement deletes the
// match, but a null one changes nothing and gives 0.
TEST(RefString, ReplaceNeverSearchesInsertedText) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    int all;
    int result;
    const char* after;
  };
  const Case cases[] = {
      {"aaa", "a", "aa", 1, 1, "aaaaaa"},
      {"xxx", "x", "y", 0, 1, "yxx"},
      {"abc", "x", "y", 1, 0, "abc"},
      {"a-b-c", "-", "", 1, 1, "abc"},
      {"abab", "ab", "b", 1, 1, "bb"},
      {"abc", nullptr, "y", 1, 0, "abc"},
      {"abc", "b", nullptr, 1, 0, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CRefString s(c.text);
    EXPECT_EQ(s.Replace(c.from, c.to, c.all), c.result);
    EXPECT_STREQ(s.c_str(), c.after);
  }
}

TEST(RefString, TrimsWhiteSpaceRunsAtEitherEnd) {
  struct Case {
    const char* text;
    const char* trailing;
    const char* leading;
  };
  const Case cases[] = {
      {"  a b \t\r\n", "  a b", "a b \t\r\n"},
      {"   ", "", ""},
      {"x", "x", "x"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CRefString trailing(c.text);
    trailing.TrimTrailingSpace();
    EXPECT_STREQ(trailing.c_str(), c.trailing);
    // The stored length has to shrink along with the text, not just the terminator move.
    EXPECT_EQ(trailing.GetLength(), static_cast<int>(std::strlen(c.trailing)));
    CRefString leading(c.text);
    leading.TrimLeadingSpace();
    EXPECT_STREQ(leading.c_str(), c.leading);
    EXPECT_EQ(leading.GetLength(), static_cast<int>(std::strlen(c.leading)));
  }
}

TEST(RefString, FormatGrowsForLongOutputInsteadOfOverrunning) {
  CRefString s;
  const std::string longText(3000, 'q');
  s.Format("<%s>", longText.c_str());
  EXPECT_EQ(s.GetLength(), 3002);
  EXPECT_EQ(std::string(s.c_str()), "<" + longText + ">");
  s.Format("%d:%s", 5, "x");
  EXPECT_STREQ(s.c_str(), "5:x");
  // Formatting a string into itself.
  s.Format("[%s]", s.c_str());
  // The argument pointed into the string's own block, so the output must be made before the old
  // text is overwritten.
  EXPECT_STREQ(s.c_str(), "[5:x]");
}

// Tokens are separators plus one, so empty text has one and "a;;b" three. GetToken counts from 1,
// takes 0 as the first token and gives an empty string past the end. The steps of a walk run on
// one object, so their order matters.
TEST(RefString, CountsTokensAndWalksThemWithTheCursor) {
  struct Count {
    const char* text;
    int tokens;
  };
  for (const Count& c : {Count{"", 1}, Count{"a", 1}, Count{"a;b", 2}, Count{"a;;b", 3}, Count{";", 2}}) {
    EXPECT_EQ(CRefString(c.text).CountTokens(';'), c.tokens) << c.text;
  }

  struct Step {
    unsigned index;
    const char* token;
  };
  struct Walk {
    const char* text;
    std::vector<Step> steps;
  };
  const Walk walks[] = {
      // Token 2 is empty; token 3 asked next is found from the cursor.
      {"a;;b", {{2, ""}, {3, "b"}}},
      {"a;b;c", {{1, "a"}, {2, "b"}, {3, "c"}, {4, ""}}},
      // Token 5 is past the end and leaves the cursor on token 1.
      {"a;b", {{1, "a"}, {5, ""}, {2, "b"}}},
      {"a;", {{2, ""}}},
      {"a", {{0, "a"}, {2, ""}}},
      {";b", {{1, ""}, {2, "b"}}},
      // Asking backwards rescans from the start.
      {"x;y;z", {{3, "z"}, {1, "x"}, {2, "y"}}},
      {"one;two;three", {{2, "two"}, {3, "three"}}},
  };
  for (const Walk& walk : walks) {
    CRefString s(walk.text);
    for (const Step& step : walk.steps) {
      SCOPED_TRACE(testing::Message() << walk.text << " token " << step.index);
      EXPECT_STREQ(s.GetToken(';', step.index).c_str(), step.token);
    }
  }
  // The cursor is the object's own: a copy starts afresh, and new text resets it.
  CRefString s("p;q;r");
  // Leaves the cursor on "q". If it outlived the assignment of "z" below, the next lookup would
  // start from a position in the old text.
  s.GetToken(';', 2);
  CRefString copy(s);
  EXPECT_STREQ(copy.GetToken(';', 3).c_str(), "r");
  s = "z";
  EXPECT_STREQ(s.GetToken(';', 3).c_str(), "");
  EXPECT_STREQ(s.GetToken(';', 1).c_str(), "z");
}

}  // namespace
}  // namespace editor
