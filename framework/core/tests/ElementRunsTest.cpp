/*
 * Checks text runs given as pointer, element count and element width in bytes, and the conversions
 * between widths. Comparing, copying and searching work on element values rather than raw bytes,
 * so narrow and wide text can be mixed. Narrowing has a rule of its own: an element whose low byte
 * is zero becomes 1, so the result is not cut short.
 */
#include "core/text/ElementRuns.h"

#include <gtest/gtest.h>

#include "core/text/NarrowText.h"

namespace {

TEST(ElementRuns, ValuesAreLittleEndianAndCaseFoldsOnlyBelow128) {
  const BYTE bytes[] = {0x34, 0x12, 0x00, 0x80};
  EXPECT_EQ(ElementValue(bytes, 1), 0x34u);
  EXPECT_EQ(ElementValue(bytes, 2), 0x1234u);
  EXPECT_EQ(ElementValue(bytes, 4), 0x80001234u);
  EXPECT_EQ(ToUpperChar('a'), static_cast<ULONG>('A'));
  EXPECT_EQ(ToLowerChar('Q'), static_cast<ULONG>('q'));
  EXPECT_EQ(ToUpperChar(0xE9), 0xE9u);
  EXPECT_EQ(ToLowerChar(0xC9), 0xC9u);
}

TEST(ElementRuns, ComparisonIsByValueAcrossWidths) {
  const char narrow[] = "abc";
  const wchar_t wide[] = L"abc";
  const wchar_t upper[] = L"ABD";
  EXPECT_EQ(CompareElementRuns({narrow, 3, 1}, {wide, 3, 2}), 0);
  EXPECT_EQ(CompareElementRuns({narrow, 2, 1}, {wide, 3, 2}), -1);
  EXPECT_EQ(CompareElementRuns({wide, 3, 2}, {narrow, 2, 1}), 1);
  // 'c' is 0x63 and 'D' is 0x44, so by value the narrow run is greater. With case folded, c comes
  // before d and the sign turns.
  EXPECT_EQ(CompareElementRuns({narrow, 3, 1}, {upper, 3, 2}), 1);
  EXPECT_EQ(CompareElementRunsNoCase({narrow, 3, 1}, {upper, 3, 2}), -1);
  EXPECT_EQ(CompareElementRunsNoCase({narrow, 2, 1}, {upper, 2, 2}), 0);
}

TEST(ElementRuns, CopyingBetweenWidthsNeverMakesATerminator) {
  const wchar_t wide[] = {L'a', 0x0100, 0x1234};
  char narrow[3] = {};
  CopyElements(wide, 2, narrow, 1, 3);
  EXPECT_EQ(narrow[0], 'a');
  EXPECT_EQ(narrow[1], 1);  // 0x0100 keeps only a zero low byte
  EXPECT_EQ(static_cast<BYTE>(narrow[2]), 0x34);

  const char source[] = {'x', 'y'};
  // Filled with ones so that an upper byte left unwritten by the copy would show.
  DWORD widened[2] = {0xFFFFFFFF, 0xFFFFFFFF};
  CopyElements(source, 1, widened, 4, 2);
  EXPECT_EQ(widened[0], static_cast<DWORD>('x'));
  EXPECT_EQ(widened[1], static_cast<DWORD>('y'));

  const wchar_t zero[] = {0};
  wchar_t same[1] = {L'q'};
  CopyElements(zero, 2, same, 2, 1);  // equal widths copy plainly
  EXPECT_EQ(same[0], 0);

  ShortString text;
  const wchar_t withZero[] = {L'a', 0, L'b'};
  ElementsToShortString(withZero, 2, 3, text);
  // The literal is split because "\x01b" would be read as the single escape 0x1B.
  EXPECT_STREQ(text.c_str(), "a\x01" "b");
  ElementsToShortString("xyz", 1, 2, text);
  EXPECT_STREQ(text.c_str(), "xy");
}

TEST(ElementRuns, FindElementRunStartsAtTheGivenIndex) {
  const wchar_t text[] = L"abcabc";
  EXPECT_EQ(FindElementRun({text, 6, 2}, 0, {"bc", 2, 1}), 1);
  // The result counts from the start of the text, not from the start index: searching from 2 gives
  // 4, not 2.
  EXPECT_EQ(FindElementRun({text, 6, 2}, 2, {"bc", 2, 1}), 4);
  EXPECT_EQ(FindElementRun({text, 6, 2}, 5, {"bc", 2, 1}), -1);
  EXPECT_EQ(FindElementRun({text, 6, 2}, 0, {"abcabcd", 7, 1}), -1);
}

TEST(NarrowText, ToNarrowReportsTheLengthWithoutTheTerminator) {
  char buffer[8];
  int length = -1;
  EXPECT_EQ(ToNarrow(L"", buffer, sizeof buffer, &length), S_OK);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(ToNarrow(L"abc", buffer, sizeof buffer, &length), S_OK);
  EXPECT_EQ(length, 3);
  EXPECT_STREQ(buffer, "abc");
  // Fifteen characters and a terminator do not fit in 8 bytes. The failure resets the length to 0
  // instead of leaving the 3 from the call before.
  EXPECT_EQ(ToNarrow(L"too long for it", buffer, sizeof buffer, &length), E_FAIL);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(ToNarrow(nullptr, buffer, sizeof buffer, &length), E_FAIL);
}

}  // namespace
