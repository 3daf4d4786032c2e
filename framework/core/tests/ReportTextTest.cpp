#include "core/util/ReportText.h"

#include <gtest/gtest.h>
#include <windows.h>

TEST(ReportTextTest, KeepsWhatFitsAndCutsTheRestWithAnEllipsis) {
  const struct {
    std::string text;
    size_t limit;
    std::string expected;
  } cases[] = {
      {"", 4, ""},
      {"abcd", 4, "abcd"},
      {"abcde", 4, "abcd..."},
      {"abcde", 0, "..."},
      {std::string(100000, 'x'), kReportEchoLimit, std::string(kReportEchoLimit, 'x') + "..."},
  };
  for (const auto& c : cases) EXPECT_EQ(CutReportText(c.text, c.limit), c.expected) << c.text.size();
}

// Runs in the core_tests_dbcs entry (code page 932): a cut never splits a
// double-byte character, so the head stays a valid text.
TEST(DbcsSystemReportTextTest, CutsOnlyBetweenWholeCharacters) {
  if (GetACP() != 932) GTEST_SKIP() << "needs the double-byte code page 932";
  const std::string text = "A\x83\x41\x83\x41";
  EXPECT_EQ(CutReportText(text, 2), "A...");
  EXPECT_EQ(CutReportText(text, 3), "A\x83\x41...");
  EXPECT_EQ(CutReportText(text, 5), text);
}
