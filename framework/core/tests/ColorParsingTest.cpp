/*
 * Runs ParseColor over tables of texts and compares both the HRESULT and the COLORREF it leaves
 * behind, so the value written on failure is pinned as firmly as the one on success. The tables go
 * from hex and rgb() notation through the sixteen HTML names, which must match in case, to the
 * system colour names, which match in any case and are compared with GetSysColor at run time. The
 * tests share no state.
 */
#include "core/attributes/ColorParsing.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseColor, ReadsEveryColourForm) {
  struct Case {
    const char* text;
    HRESULT result;
    // Expected output on failure too: fields read before the bad one stay, so "rgb(10, x, 5)"
    // fails with red 10 and the other channels 0.
    COLORREF color;
  } cases[] = {
      {"#abc", S_OK, RGB(0xAA, 0xBB, 0xCC)},
      {"#1A2b3C", S_OK, RGB(0x1A, 0x2B, 0x3C)},
      {"#000000", S_OK, RGB(0, 0, 0)},
      {"#12345", E_INVALIDARG, 0},    // another length: no colour
      {"#1234", E_INVALIDARG, 0},
      {"#", E_INVALIDARG, 0},
      {"#zzz", E_INVALIDARG, 0},      // not hex
      {"#12g456", E_INVALIDARG, 0},
      {"#-12345", E_INVALIDARG, 0},
      {"rgb(100%, 50%, 0)", S_OK, RGB(255, 128, 0)},
      {"rgb(300, -5, 7)", S_OK, RGB(255, 0, 7)},
      {"rgb(250%,-20%,101%)", S_OK, RGB(255, 0, 255)},  // percentages stay in their byte
      {"rgb(1,+2, 3)", S_OK, RGB(1, 2, 3)},
      {"rgb(1,,3)", E_INVALIDARG, RGB(1, 3, 0)},        // empty fields are skipped
      {"rgb(10, 20)", E_INVALIDARG, RGB(10, 20, 0)},
      {"rgb(10, x, 5)", E_FAIL, RGB(10, 0, 0)},
      {"rgb(10, 2 , 5)", E_FAIL, RGB(10, 0, 0)},        // trailing space is no digit
      {"rgb(%, 2, 5)", E_FAIL, 0},
      {"RGB(1,2,3)", E_INVALIDARG, 0},                  // the prefix is case-sensitive
      {"red", S_OK, RGB(255, 0, 0)},
      {"Red", E_INVALIDARG, 0},
      {"fuchsia", S_OK, RGB(255, 0, 255)},
      {"teal", S_OK, RGB(0, 128, 128)},
      {"", E_INVALIDARG, 0},
      {"nocolour", E_INVALIDARG, 0},
  };
  for (const Case& c : cases) {
    // No byte of this start value is zero, so a failing case that expects 0 proves that ParseColor
    // wrote the output.
    COLORREF color = 0xDEADBEEF;
    EXPECT_EQ(ParseColor(c.text, &color), c.result) << c.text;
    EXPECT_EQ(color, c.color) << c.text;
  }
  COLORREF color = 0;
  // A null on either side is refused through the result and not dereferenced.
  EXPECT_EQ(ParseColor(nullptr, &color), E_INVALIDARG);
  EXPECT_EQ(ParseColor("red", nullptr), E_INVALIDARG);
}

TEST(ParseColor, KnowsTheSixteenHtmlColours) {
  struct Case {
    const char* name;
    COLORREF color;
  } cases[] = {
      {"black", RGB(0, 0, 0)},       {"silver", RGB(192, 192, 192)}, {"gray", RGB(128, 128, 128)},
      {"white", RGB(255, 255, 255)}, {"maroon", RGB(128, 0, 0)},     {"red", RGB(255, 0, 0)},
      {"purple", RGB(128, 0, 128)},  {"fuchsia", RGB(255, 0, 255)},  {"green", RGB(0, 128, 0)},
      {"lime", RGB(0, 255, 0)},      {"olive", RGB(128, 128, 0)},    {"yellow", RGB(255, 255, 0)},
      {"navy", RGB(0, 0, 128)},      {"blue", RGB(0, 0, 255)},       {"teal", RGB(0, 128, 128)},
      {"aqua", RGB(0, 255, 255)},
  };
  for (const Case& c : cases) {
    COLORREF color = 0;
    EXPECT_EQ(ParseColor(c.name, &color), S_OK) << c.name;
    EXPECT_EQ(color, c.color) << c.name;
  }
}

TEST(ParseColor, KnowsTheSystemColourNamesInAnyCase) {
  struct Case {
    const char* name;
    // Index for GetSysColor, not a colour. Names may share one, as ButtonFace and ThreeDFace share
    // 15.
    int index;
  } cases[] = {
      {"ActiveBorder", 10},     {"ActiveCaption", 2},       {"AppWorkspace", 12},
      {"Background", 1},        {"ButtonFace", 15},         {"ButtonHighlight", 20},
      {"ButtonShadow", 16},     {"ButtonText", 18},         {"CaptionText", 9},
      {"GrayText", 17},         {"Highlight", 13},          {"HighlightText", 14},
      {"InactiveBorder", 11},   {"InactiveCaption", 3},     {"InactiveCaptionText", 19},
      {"InfoBackground", 24},   {"InfoText", 23},           {"Menu", 4},
      {"MenuText", 7},          {"Scrollbar", 0},           {"ThreeDDarkShadow", 21},
      {"ThreeDFace", 15},       {"ThreeDHighlight", 20},    {"ThreeDLightShadow", 22},
      {"ThreeDShadow", 16},     {"Window", 5},              {"WindowFrame", 6},
      {"WindowText", 8},        {"buttonface", 15},         {"WINDOWTEXT", 8},
  };
  for (const Case& c : cases) {
    COLORREF color = 0xDEADBEEF;
    EXPECT_EQ(ParseColor(c.name, &color), S_OK) << c.name;
    // The expected colour is asked of the running system, since it depends on the user's settings;
    // a literal here would fail on a machine with another scheme.
    EXPECT_EQ(color, GetSysColor(c.index)) << c.name;
  }
}

}  // namespace
