#include "core/text/Dbcs.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "core/collections/StringMap.h"
#include "core/dll/DllAccessPath.h"
#include "core/text/ShortString.h"
#include "core/util/ReportText.h"

namespace {

// Shift-JIS samples: 0x83 0x41 is one character whose trail byte is 'A';
// 0x95 0x5C is one whose trail byte is a backslash.
constexpr char kTrailA[] = "\x83\x41";
constexpr char kTrailBackslash[] = "\x95\x5C";

ptrdiff_t At(const char* text, const char* p) { return p != nullptr ? p - text : -1; }

// On a single-byte system every byte is a character of its own.
class SingleByteSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    if (IsDbcsSystem()) GTEST_SKIP() << "this process runs with a double-byte code page";
  }
};

TEST_F(SingleByteSystem, StepsAndSearchesBytewise) {
  const char text[] = "\x83\x41" "A\x83\x41";
  EXPECT_EQ(DbcsCharNext(text), text + 1);
  EXPECT_EQ(DbcsCharPrev(text, text + 3), text + 2);
  EXPECT_EQ(DbcsCharNext(nullptr), nullptr);
  EXPECT_EQ(DbcsCharPrev(text, nullptr), nullptr);
  EXPECT_EQ(At(text, DbcsStrChr(text, 'A')), 1);
  EXPECT_EQ(At(text, DbcsStrRChr(text, 'A')), 4);
  EXPECT_EQ(At(text, FindSubstringMB(text, "AA")), 1);
  EXPECT_EQ(At(text, FindSubstringMB(text, "")), 0);
  EXPECT_EQ(FindSubstringMB(text, "B"), nullptr);
  EXPECT_EQ(DbcsStrChr(nullptr, 'A'), nullptr);
  EXPECT_EQ(FindSubstringMB(nullptr, "A"), nullptr);
}

// A cut names the code page its text is in, so any process shows it: in
// Shift-JIS a byte cut before a trail byte left a lone lead byte, which took
// the next byte (the cut's mark, a line's end) into a character of its own.
TEST(WholeCharactersWithinTest, ACutKeepsOnlyWholeCharactersOfTheTextsCodePage) {
  const std::string shiftJis = std::string("A") + kTrailA + kTrailA;  // A, then two double-byte characters
  const std::string utf8 = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // A, then characters of 2, 3 and 4 bytes
  const struct {
    const std::string& text;
    unsigned codePage;
    size_t limit;
    size_t kept;
  } cases[] = {
      {shiftJis, 932, 0, 0}, {shiftJis, 932, 1, 1}, {shiftJis, 932, 2, 1}, {shiftJis, 932, 3, 3},
      {shiftJis, 932, 4, 3}, {shiftJis, 932, 5, 5}, {shiftJis, 932, 9, 5},
      // In a single-byte code page 0x83 is a character of its own.
      {shiftJis, 1252, 2, 2}, {shiftJis, 1252, 4, 4},
      {utf8, CP_UTF8, 1, 1}, {utf8, CP_UTF8, 2, 1}, {utf8, CP_UTF8, 3, 3}, {utf8, CP_UTF8, 5, 3},
      {utf8, CP_UTF8, 6, 6}, {utf8, CP_UTF8, 9, 6}, {utf8, CP_UTF8, 10, 10},
      // A byte that begins no UTF-8 character is one of its own.
      {shiftJis, CP_UTF8, 2, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WholeCharactersWithin(c.text.data(), c.text.size(), c.limit, c.codePage), c.kept)
        << "code page " << c.codePage << ", limit " << c.limit;
  }
}

// Runs in the core_tests_utf8 ctest entry, whose locale (hi_IN, which has no
// ANSI code page of its own) gives Wine the ANSI code page 65001: the log
// store and the reports cut their texts in the process's code page.
TEST(Utf8SystemTest, ACutInTheAnsiCodePageKeepsWholeUtf8Characters) {
  if (GetACP() != CP_UTF8) GTEST_SKIP() << "needs the ANSI code page 65001; this process has " << GetACP();
  const std::string text = "A\xE2\x82\xAC\xC3\xA9";
  EXPECT_EQ(WholeCharactersWithin(text.data(), text.size(), 3, CP_ACP), 1u);
  EXPECT_EQ(WholeCharactersWithin(text.data(), text.size(), 5, CP_ACP), 4u);
  EXPECT_EQ(CutReportText(text, 2), "A...");
}

// Runs in the core_tests_dbcs ctest entry, whose locale gives Wine code page 932.
class DbcsSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    if (GetACP() != 932) {
      GTEST_SKIP() << "needs the double-byte code page 932 (Wine: LANG=ja_JP.UTF-8 with that locale "
                      "generated); this process has code page " << GetACP();
    }
    ASSERT_TRUE(IsDbcsSystem());
  }
};

TEST_F(DbcsSystem, StepsOverWholeCharacters) {
  const char text[] = "\x83\x41" "B";
  EXPECT_EQ(DbcsCharNext(text), text + 2);
  EXPECT_EQ(DbcsCharNext(text + 2), text + 3);
  EXPECT_EQ(DbcsCharNext(text + 3), text + 4);  // moves on even at the NUL
  EXPECT_EQ(DbcsCharPrev(text, text + 2), text);
  EXPECT_EQ(DbcsCharPrev(text, text + 3), text + 2);
  const char lonelyLead[] = "\x83";
  EXPECT_EQ(DbcsCharNext(lonelyLead), lonelyLead + 1);
}

TEST_F(DbcsSystem, MatchesOnlySingleByteCharactersNeverTrailBytes) {
  const char text[] = "\x83\x41" "A\x83\x41";
  EXPECT_EQ(At(text, DbcsStrChr(text, 'A')), 2);
  EXPECT_EQ(At(text, DbcsStrRChr(text, 'A')), 2);
  EXPECT_EQ(DbcsStrChr(kTrailA, 'A'), nullptr);
  EXPECT_EQ(DbcsStrRChr(kTrailA, 'A'), nullptr);
}

TEST_F(DbcsSystem, FindsSubstringsOnCharacterBoundaries) {
  struct Case {
    const char* text;
    const char* pattern;
    ptrdiff_t at;
  };
  const Case cases[] = {
      {"\x83\x41" "A", "A", 2},                // the trail byte 'A' is skipped
      {"\x83\x41\x83\x41", "\x41\x83", -1},    // would start on a trail byte
      {"x\x83\x41", "x\x83", -1},              // would end inside a character
      {"x\x83\x41", "x\x83\x41", 0},
      {"ab\x83\x41", "\x83\x41", 2},
      {"abc", "", 0},
      {"", "", -1},
      {"", "a", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(At(c.text, FindSubstringMB(c.text, c.pattern)), c.at);
  }
}

TEST_F(DbcsSystem, ShortStringSearchesFieldsAndReplacementsSkipTrailBytes) {
  const ShortString s = ShortString(kTrailA) + "A" + kTrailA;
  EXPECT_EQ(s.Find('A'), 2);
  EXPECT_EQ(s.ReverseFind('A'), 2);
  EXPECT_EQ(s.Find("A"), 2);

  ShortString replaced(s);
  EXPECT_TRUE(replaced.Replace("A", "-", true));
  EXPECT_EQ(std::strcmp(replaced.c_str(), "\x83\x41-\x83\x41"), 0);
  ShortString empty;
  EXPECT_FALSE(empty.Replace("", "x", false));  // an empty text has no first character

  const ShortString path = ShortString(kTrailBackslash) + "\\b\\" + kTrailBackslash;
  EXPECT_EQ(path.CountFields('\\'), 3);
  EXPECT_STREQ(path.GetField(1, '\\').c_str(), kTrailBackslash);
  ShortString::FieldCursor cursor;
  EXPECT_STREQ(path.GetField(2, '\\', &cursor).c_str(), "b");
  EXPECT_STREQ(path.GetField(3, '\\', &cursor).c_str(), kTrailBackslash);
}

TEST_F(DbcsSystem, StringMapHashesTheFirstByteOfEachCharacter) {
  EXPECT_EQ(StringMap::HashKey(kTrailA), static_cast<std::uint32_t>(static_cast<signed char>('\x83')));
  EXPECT_EQ(StringMap::HashKey("\x83\x41"), StringMap::HashKey("\x83\x42"));
  StringMap map;
  map.SetAt("\x83\x41") = "a";
  map.SetAt("\x83\x42") = "b";
  EXPECT_STREQ(map.Find("\x83\x42")->c_str(), "b");
}

TEST_F(DbcsSystem, AFolderEndingInABackslashTrailByteStillGetsItsSeparator) {
  DllAccessPath paths;
  const ShortString folder = ShortString("C:\\") + kTrailBackslash;
  paths.SetPath("DT_Common", folder.c_str());
  EXPECT_STREQ(paths.GetPath("DT_Common"), (folder + "\\").c_str());
  paths.SetPath("DT_Codecs", (folder + "\\").c_str());
  EXPECT_STREQ(paths.GetPath("DT_Codecs"), (folder + "\\").c_str());
}

}  // namespace
