/*
 * Checks label text handling and two small drawing helpers. Mnemonic parsing turns a label into
 * its display text and the index of the marked character, line breaks are converted in place, and
 * LabelText stores a line height measured through its renderer when the font is set. The last two
 * tests cover a clamped linear mapping and the cache of system colour entries, and do without the
 * fixture.
 */
#include "core/text/LabelText.h"

#include <gtest/gtest.h>

#include "FakeHostServices.h"
#include "FakeObject.h"
#include "StagedBroker.h"
#include "core/text/LabelTextState.h"
#include "TestText.h"
#include "core/util/LinearMapping.h"
#include "core/util/SysColorBrushCache.h"

namespace {

using testsupport::MakeText;
using testsupport::Narrow;

class LabelTextTest : public testing::Test {
 protected:
  void SetUp() override { testsupport::UseStagedBroker(); }
};

TEST_F(LabelTextTest, MnemonicMarksAreRemovedAndTheMarkedCharacterFound) {
  // The index refers to the text after the marks are removed. In "&&Save &As" the pair leaves one
  // '&' and the single mark disappears, so in "&Save As" the A stands at 6.
  struct Case {
    const char* label;
    const char* text;
    long index;
  } cases[] = {
      {"&&Save &As", "&Save As", 6},
      {"&File", "File", 0},
      {"E&xit", "Exit", 1},
      {"No mark", "No mark", -1},
      {"Fish && Chips", "Fish & Chips", -1},
      {"&Save && Exit", "Save & Exit", 0},  // "&&" also after the mark
      {"&One &Two", "One &Two", 0},         // only the first single mark counts
      {"End&", "End", -1},                  // a mark with nothing after it
      {"", "", -1},
  };
  for (const Case& c : cases) {
    TextRef text;
    // Starts at a value no case expects, so a -1 must have been written by the call.
    long index = 99;
    ASSERT_EQ(ParseMnemonic(MakeText(c.label).Get(), &text, &index), S_OK) << c.label;
    EXPECT_EQ(Narrow(text.Get()), c.text) << c.label;
    EXPECT_EQ(index, c.index) << c.label;
  }
  TextRef text;
  long index = 0;
  EXPECT_EQ(ParseMnemonic(MakeText("&a").Get(), &text, nullptr), E_INVALIDARG);
  EXPECT_EQ(ParseMnemonic(nullptr, &text, &index), E_INVALIDARG);
}

TEST_F(LabelTextTest, LineBreaksCollapseAndExpand) {
  auto text = MakeText("one\r\ntwo\r\n\r\nthree\n");
  EXPECT_EQ(CollapseLineBreaks(text.Get()), S_OK);
  EXPECT_EQ(Narrow(text.Get()), "one\ntwo\n\nthree\n");
  // Expanding does not restore the original: the final lone line feed was left alone by the
  // collapse but now gains a carriage return like the others.
  EXPECT_EQ(ExpandLineBreaks(text.Get()), S_OK);
  EXPECT_EQ(Narrow(text.Get()), "one\r\ntwo\r\n\r\nthree\r\n");
  EXPECT_EQ(CollapseLineBreaks(nullptr), E_INVALIDARG);
}

TEST_F(LabelTextTest, TheLineHeightIsMeasuredOnOneLetterInTheLabelsFont) {
  LabelText label;
  EXPECT_EQ(label.LineHeight(), 0) << "not measured yet";
  EXPECT_EQ(label.SetFont(ShortString("Tahoma"), 1, 12), E_FAIL) << "no renderer to measure with";
  EXPECT_EQ(label.LineHeight(), 0);

  auto renderer = testsupport::MakeFake<testsupport::FakeDrawingService>();
  // The renderer has to be set before the font, since SetFont does the measuring. The call list
  // below shows that setting the renderer measures nothing by itself.
  label.SetRenderer(renderer.Get());
  EXPECT_EQ(label.SetFont(ShortString("Tahoma"), 1, 12), S_OK);
  EXPECT_EQ(label.LineHeight(), 22);  // the fake's height for size 12
  EXPECT_EQ(renderer->calls, std::vector<std::string>{"measure Tahoma 1 12"});
  EXPECT_EQ(label.SetFont(ShortString("Tahoma"), 0, 20), S_OK);
  EXPECT_EQ(label.LineHeight(), 30) << "measured again in the new font";
}

TEST(LinearMapping, MapsWithinTheClampedRange) {
  const LinearMapping pixels(10, 110, 0, 1);
  EXPECT_DOUBLE_EQ(pixels.Map(60), 0.5);
  EXPECT_DOUBLE_EQ(pixels.Map(-50), 0);
  EXPECT_DOUBLE_EQ(pixels.Map(500), 1);
  const LinearMapping reversed(100, 0, 0, 50);
  // The input range may run downwards: 25 lies three quarters of the way from 100 to 0, and 0.75 *
  // 50 is 37.5.
  EXPECT_DOUBLE_EQ(reversed.Map(25), 37.5);
  // An input range of zero width would divide by zero; the result is the first output bound.
  EXPECT_DOUBLE_EQ(LinearMapping(5, 5, 7, 9).Map(100), 7);
}

TEST(SysColorBrushCache, GivesOneEntryPerIndexWithTheDisplayedColour) {
  SysColorEntry& face = SysColorBrushCache::GetEntry(COLOR_BTNFACE);
  SysColorEntry& text = SysColorBrushCache::GetEntry(COLOR_WINDOWTEXT);
  // Asking for another index in between must not move or replace the first entry, because callers
  // keep references to it.
  EXPECT_EQ(&SysColorBrushCache::GetEntry(COLOR_BTNFACE), &face);
  EXPECT_EQ(face.GetIndex(), COLOR_BTNFACE);
  EXPECT_EQ(text.GetIndex(), COLOR_WINDOWTEXT);
  HDC screen = GetDC(nullptr);
  const int bits = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  // With fewer colour bits the displayed colour can differ from the one GetSysColor reports, so
  // the comparison only holds from 24 bits up.
  if (bits < 24) GTEST_SKIP() << "a true-colour display shows every colour as it is";
  EXPECT_EQ(face.GetColor(), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(text.GetColor(), GetSysColor(COLOR_WINDOWTEXT));
}

}  // namespace
