/*
 * Checks time formatting, time parsing and the %1-style message template against tables of inputs
 * and expected results. Times are 32-bit counts of milliseconds, and units go by field number: 1
 * milliseconds, 2 seconds, 3 minutes, 4 hours, 5 days. Formatting and parsing are first tested
 * apart, then joined in a round trip.
 */
#include "media/TimeText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "media/MessageTemplate.h"

namespace editor {
namespace {

// Units above the highest field stay in that field, and those below the lowest are dropped:
// 3723004 is 3600000 + 2 * 60000 + 3 * 1000 + 4, hence 1:02:03.004. Leading zero fields vanish
// unless their number is at most forced, so 5000 with highest 4 and forced 3 starts at the
// minutes.
TEST(TimeText, FormatShowsTheFieldsBetweenHighestAndLowestWithForcedLeadingZeros) {
  struct Case {
    std::uint32_t time;
    int highest;
    int lowest;
    int forced;
    const char* text;
  };
  for (const Case& c : {
           Case{3723004, 4, 1, 0, "1:02:03.004"},
           Case{5000, 4, 1, 4, "0:00:05.000"},
           Case{7200000, 3, 1, 0, "120:00.000"},   // the hours stay in the minutes
           Case{5000, 4, 2, 3, "0:05"},            // forced counts field numbers, not fields
           Case{90061001, 5, 1, 0, "1:01:01:01.001"},
           Case{86400000, 5, 1, 0, "1:00:00:00.000"},  // zero fields below a printed one
           Case{42, 1, 1, 0, "042"},               // milliseconds alone: no separator
           Case{61001, 2, 2, 0, "61"},             // seconds keep the minutes, drop the rest
           Case{0xFFFFFFFFu, 5, 1, 0, "49:17:02:47.295"},
       }) {
    SCOPED_TRACE(c.time);
    EXPECT_STREQ(FormatTime(c.time, c.highest, c.lowest, c.forced).c_str(), c.text);
  }
  EXPECT_STREQ(FormatTimeSep(3723004, '-', ',', 4, 1, 0).c_str(), "1-02-03,004");
}

// A field appears once the reference reaches its unit: 59999 stops at the seconds, 60000 opens the
// minutes.
TEST(TimeText, AutoChoosesTheFieldsFromTheReference) {
  EXPECT_STREQ(FormatTimeAuto(59999, ':', '.').c_str(), "59.999");
  EXPECT_STREQ(FormatTimeAuto(60000, ':', '.').c_str(), "1:00.000");
  EXPECT_STREQ(FormatTimeAuto(3600000, ':', '.').c_str(), "1:00:00.000");
  EXPECT_STREQ(FormatTimeAuto(90061001, ':', '.').c_str(), "1:01:01:01.001");
  // A short time beside a long reference shows the reference's fields.
  EXPECT_STREQ(FormatTimeAuto(5000, 3723004, ':', '.').c_str(), "0:00:05.000");
  EXPECT_STREQ(FormatTimeAuto(5000, 60000, ':', '.').c_str(), "0:05.000");
}

// The fraction is padded or cut to three digits: .4 is 400 ms and .23456 is 234 ms. The first
// field may pass its usual range, as in 120 minutes.
TEST(TimeText, ParseReadsOneToFourFieldsAndAFractionOfMilliseconds) {
  struct Case {
    const char* text;
    std::uint32_t time;
  };
  for (const Case& c : {
           Case{"1:02:03.4", 3723400},
           Case{"3.45", 3450},
           Case{"  ", 0},
           Case{"", 0},
           Case{" 2:00 ", 120000},
           Case{"1:0:0:0", 86400000},
           Case{"1.23456", 1234},
           Case{"120:00.000", 7200000},
           Case{"4294967.295", 0xFFFFFFFFu},
           Case{"49:17:02:47.295", 0xFFFFFFFFu},
       }) {
    SCOPED_TRACE(c.text);
    // Starting from 7 shows that blank texts do write a 0.
    std::uint32_t time = 7;
    EXPECT_EQ(ParseTimeText(c.text, &time, ':', '.'), S_OK);
    EXPECT_EQ(time, c.time);
  }
  // A null result pointer is accepted, so a text can be checked without keeping its value.
  EXPECT_EQ(ParseTimeText("1:00", nullptr, ':', '.'), S_OK);
  std::uint32_t time = 0;
  EXPECT_EQ(ParseTimeText("1,5", &time, '-', ','), S_OK);
  EXPECT_EQ(time, 1500u);
}

TEST(TimeText, ParseRefusesBadTextsAndValuesPast32BitMillisecondsWithoutWriting) {
  // 4294967.295 is the largest 32-bit count, so .296 is one too many; 50 days are 4320000000 ms,
  // also past it. The twenty-digit text would not even fit in 64 bits.
  for (const char* text : {"1.2.3", "1.2:3", "1:2:3:4:5", "12a", "-5", "1 2", "4294967.296", "49:17:02:47.296",
                           "99999999999999999999", "50:0:0:0"}) {
    SCOPED_TRACE(text);
    std::uint32_t time = 7;
    EXPECT_EQ(ParseTimeText(text, &time, ':', '.'), E_FAIL);
    EXPECT_EQ(time, 7u);
  }
}

TEST(TimeText, FormattedTimesParseBackToThemselves) {
  for (std::uint32_t time : {0u, 999u, 59999u, 60000u, 3599999u, 86399999u, 90061001u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(time);
    std::uint32_t parsed = 0;
    ASSERT_EQ(ParseTimeText(FormatTimeAuto(time, ':', '.'), &parsed, ':', '.'), S_OK);
    EXPECT_EQ(parsed, time);
  }
}

TEST(MessageTemplate, PlaceholdersTakeArgumentsAndOtherCharactersAfterPercentStayThemselves) {
  CMessageTemplate message;
  message.SetArgument(1, "a");
  message.SetArgument(2, "b");
  message.SetArgument(10, "ignored");
  message.SetArgument(-1, "ignored");
  struct Case {
    const char* pattern;
    const char* text;
  };
  // Numbers without an argument, here 3 and 0, give nothing, and a lone percent sign at the end is
  // dropped.
  for (const Case& c : {Case{"%1 of %2 (%%)", "a of b (%)"}, Case{"%x", "x"}, Case{"end%", "end"},
                        Case{"%3%0|", "|"}, Case{"", ""}, Case{"%2%1%2", "bab"}}) {
    SCOPED_TRACE(c.pattern);
    message.SetTemplate(c.pattern);
    EXPECT_STREQ(message.Format().c_str(), c.text);
  }
}

}  // namespace
}  // namespace editor
