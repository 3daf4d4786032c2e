// Static text sizing and wrapping, static images and spacers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SelfDrawnFixture.h"
#include "controls/panels/GroupBox.h"
#include "controls/panels/Spacer.h"
#include "controls/panels/StaticImage.h"
#include "controls/text/StaticText.h"
#include "controls/text/TextWrap.h"
#include "core/text/TextFunctions.h"
#include "core/text/TextRef.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace selfdrawn {
namespace {

class StaticTextTest : public SelfDrawnTest {
 protected:
  SIZE SizeOf(Made<StaticText>& text) {
    SIZE size{};
    text->GetSize(&size);
    return size;
  }
};

// Pieces measured by a table: "w" is 250 wide, "ab" 40, a space 5; all 10 high,
// except "tall", 30 wide and 25 high.
SIZE MeasureByTable(ITextObject* piece) {
  const long length = piece->GetLength();
  // The space has to be tested before the other pieces of one character, or it would measure 250.
  // The last return stands for "ab".
  if (length == 1 && TextRef(piece).GetAt(0) == ' ') return {5, 10};
  if (length == 1) return {250, 10};
  if (length == 4) return {30, 25};
  return {40, 10};
}

// When a line grows wider than the limit, the limit less 16 is taken off and the rest starts the
// next line. For "ab ab ab" at 100 the pieces add up to 130, and 130 - 84 leaves 46 on a second
// line. At a limit of 16 nothing would be taken off and the breaking would never end, so there
// each piece, the space included, counts as one line.
TEST_F(StaticTextTest, WrappedHeightCarriesSixteenPixelsIntoEachNewLine) {
  const struct {
    const char* text;
    long width;
    long height;
  } cases[] = {
      {"w", 100, 30},          // 250 -> 166 -> 82: two breaks and the last line
      {"ab ab", 100, 10},      // 85 fits on one line
      {"ab ab ab", 100, 20},   // 130 breaks once, 46 left
      {"ab tall ab", 100, 35},  // the tallest piece so far sets the broken line's height
      {"", 100, 0},
      // Widths of 16 or less end: one line per piece.
      {"ab ab", 16, 30},
      {"ab ab", 0, 30},
      {"w", -5, 10},
  };
  for (const auto& c : cases) {
    const TextRef text(c.text);
    EXPECT_EQ(WrappedTextHeight(text.Get(), c.width, MeasureByTable), c.height) << c.text << " / " << c.width;
  }
}

TEST_F(StaticTextTest, OneLineTextShowsLineBreaksAsSpacesAndCutsWithAnEllipsis) {
  // Ten pixels a character.
  const auto measure = [](ITextObject* piece) { return SIZE{10 * piece->GetLength(), 10}; };
  // The ellipsis takes 30 of the width: at 90 there is room for six more characters, "a long". At
  // 20 it does not fit itself and is still shown whole. A "\r\n" pair becomes one space, not two.
  const struct {
    const char* text;
    long width;
    const char* shown;
  } cases[] = {
      {"fits", 40, "fits"},
      {"one\r\ntwo\nthree\rfour\tfive", 400, "one two three four five"},
      {"a long message", 90, "a long..."},
      {"two\r\nlines", 60, "two..."},
      {"abcdef", 20, "..."},  // not even one character fits with the ellipsis
  };
  for (const auto& c : cases) {
    const TextRef text(c.text);
    const InterfacePtr<ITextObject> shown = OneLineText(text.Get(), c.width, measure);
    ASSERT_TRUE(shown.IsSet()) << c.text;
    EXPECT_EQ(NarrowText(shown.Get()), c.shown) << c.text << " / " << c.width;
    // The shortened text is a separate object; the caller's keeps its line breaks and full length.
    EXPECT_EQ(NarrowText(text.Get()), c.text) << "the text itself is left whole";
  }
}

TEST_F(StaticTextTest, WithoutTextThePreferredSizeIsTwentyByTwenty) {
  Made<StaticText> text;
  EXPECT_EQ(Configure(text, "statictext", {}), S_OK);
  EXPECT_EQ(SizeOf(text).cx, 20);
  EXPECT_EQ(SizeOf(text).cy, 20);
  EXPECT_THAT(Reports(), IsEmpty());
  // A null element is refused, even on a control that is already configured.
  EXPECT_EQ(text->Configure(nullptr), E_INVALIDARG);
}

TEST_F(StaticTextTest, PreferredSizeIsOneLineOrTheWrappedHeightForAGivenWidth) {
  Made<StaticText> line;
  // When both are given, "text" wins over "label"; the second control below shows that "label"
  // alone is enough.
  ASSERT_EQ(Configure(line, "statictext", {{"text", "Save &as"}, {"label", "ignored"}}), S_OK);
  EXPECT_EQ(SizeOf(line).cx, 7 * 7);  // the mark is not measured
  EXPECT_EQ(SizeOf(line).cy, 13);
  // The mnemonic is the index of the marked letter in the text without its mark: the "a" in "Save
  // as" is at 5, counted from 0.
  EXPECT_EQ(line->GetMnemonic(), 5);

  // Pieces of 7 pixels per character, 13 high: 49 breaks once (25 left),
  // 67 twice, and 19 remain for a last line.
  Made<StaticText> wrapped;
  ASSERT_EQ(Configure(wrapped, "statictext", {{"label", "one two three"}, {"width", "40"}}), S_OK);
  EXPECT_EQ(SizeOf(wrapped).cx, 40);
  EXPECT_EQ(SizeOf(wrapped).cy, wrapped->WrappedHeight(40));
  // Three breaks and the last line make four lines of 13.
  EXPECT_EQ(SizeOf(wrapped).cy, 52);
}

TEST_F(StaticTextTest, TextChangesResizeByAutoHeightOrAutoWidthButNotBoth) {
  const struct {
    const char* autoheight;
    const char* autowidth;
    SIZE after;
  } cases[] = {
      {"true", "false", {40, 52}},
      {"false", "true", {91, 13}},
      {"true", "true", {40, 13}},
      {"false", "false", {40, 13}},
  };
  for (const auto& c : cases) {
    Made<StaticText> text;
    ASSERT_EQ(Configure(text, "statictext",
                        {{"text", "short"}, {"width", "40"}, {"height", "13"}, {"autoheight", c.autoheight},
                         {"autowidth", c.autowidth}}),
              S_OK);
    ASSERT_EQ(SizeOf(text).cx, 40);
    const TextRef longer("one two three");
    EXPECT_EQ(text->SetText(longer.Get()), S_OK);
    EXPECT_EQ(SizeOf(text).cx, c.after.cx) << c.autoheight << c.autowidth;
    EXPECT_EQ(SizeOf(text).cy, c.after.cy) << c.autoheight << c.autowidth;
    // The limits follow the new size, so the old minimum height or maximum width does not hold the
    // control back.
    SIZE min{}, max{};
    text->GetMinSize(&min);
    text->GetMaxSize(&max);
    EXPECT_EQ(min.cy, c.after.cy);
    EXPECT_EQ(max.cx, c.after.cx);
  }
}

TEST_F(StaticTextTest, DrawsBackgroundImageThenTheAlignedWrappingText) {
  Made<StaticText> text;
  // The unknown valign value does not make Configure fail.
  ASSERT_EQ(Configure(text, "statictext",
                      {{"text", "&Hi"}, {"background", "picture"}, {"align", "center"}, {"valign", "bogus"}}),
            S_OK);
  EXPECT_EQ(SizeOf(text).cx, 48);  // the background's size
  EXPECT_EQ(SizeOf(text).cy, 24);
  // The image comes first so that the text lies on top of it. The final 0 is the mnemonic, the
  // index of "H"; a text without one logs -1.
  EXPECT_THAT(Draw(text.unknown()), ElementsAre("image 32 0,0,48,24 2", "text 501 0,0,48,24 0"));
}

TEST_F(StaticTextTest, StaticImageStretchesItsImageAndIgnoresTheSameImageTwice) {
  Made<StaticImage> image;
  // Only the width is given: the height stays the image's own 24 and the picture is stretched to
  // 96.
  ASSERT_EQ(Configure(image, "staticimage", {{"image", "picture"}, {"width", "96"}}), S_OK);
  EXPECT_THAT(Draw(image.unknown()), ElementsAre("image 32 0,0,96,24 2"));
  auto property = image.as<IImageProperty>();
  // Clears the calls made while configuring and drawing, so that what follows comes from SetImage
  // alone.
  host.services->calls.clear();
  EXPECT_EQ(property->SetImage(32), S_OK);
  EXPECT_THAT(host.services->CallsFor(image.unknown()), IsEmpty());
  // An id of -1 takes the image away: one repaint is asked for, the control's reference on image
  // 32 goes back, and the next draw is empty.
  EXPECT_EQ(property->SetImage(-1), S_OK);
  EXPECT_THAT(host.services->CallsFor(image.unknown()), ElementsAre("Invalidate 0"));
  EXPECT_EQ(host.drawing->references[32], 0);
  EXPECT_THAT(Draw(image.unknown()), IsEmpty());

  Made<StaticImage> unknown;
  Configure(unknown, "staticimage", {{"image", "nothing"}});
  // The list covers the whole test, so it also shows that the first image was found without a
  // report.
  EXPECT_THAT(Reports(), ElementsAre("Image not found - nothing (no image of this name is declared)"));
}

TEST_F(StaticTextTest, SpacerDrawsOnlyItsBackgroundColour) {
  Made<Spacer> plain;
  ASSERT_EQ(Configure(plain, "spacer", {{"width", "8"}, {"height", "4"}}), S_OK);
  EXPECT_THAT(Draw(plain.unknown()), IsEmpty());
  Made<Spacer> coloured;
  ASSERT_EQ(Configure(coloured, "spacer", {{"width", "8"}, {"height", "4"}, {"bgcolor", "#FF0000"}}), S_OK);
  // Red is the low byte of a COLORREF, so "#FF0000" is logged as "ff".
  EXPECT_THAT(Draw(coloured.unknown()), ElementsAre("fill 0,0,8,4 ff"));
}

class GroupBoxTest : public SelfDrawnTest {};

TEST_F(GroupBoxTest, FrameLeavesAGapForTheLabel) {
  Made<GroupBox> box;
  // The top line runs at half the label's height, 13 / 2 = 6, and the side lines start there too,
  // not at 0. The text takes 7 to 35, one pixel inside the gap from 6 to 36 on either side. Blue
  // is the high byte of the colour, hence ff0000.
  ASSERT_EQ(Configure(box, "groupbox",
                      {{"label", "Mode"}, {"border", "2"}, {"bordercolor", "#0000FF"}, {"width", "100"},
                       {"height", "60"}}),
            S_OK);
  // Label 28 x 13: top line at 6, gap from 2 + 4 to 2 + 6 + 28.
  EXPECT_THAT(Draw(box.unknown()),
              ElementsAre("fill 0,6,6,8 ff0000", "fill 36,6,100,8 ff0000", "fill 0,6,2,60 ff0000",
                          "fill 98,6,100,60 ff0000", "fill 0,58,100,60 ff0000", "text 100 7,0,35,13 -1"));
}

TEST_F(GroupBoxTest, WithoutBorderNoFrameAndTheBackgroundGivesTheSize) {
  Made<GroupBox> box;
  // The given height of 50 wins over the image's 90, while the missing width is taken from its
  // 120. With no label there is no text call either.
  ASSERT_EQ(Configure(box, "groupbox", {{"background", "panel"}, {"height", "50"}}), S_OK);
  SIZE size{};
  box->GetSize(&size);
  EXPECT_EQ(size.cx, 120);
  EXPECT_EQ(size.cy, 50);
  EXPECT_THAT(Draw(box.unknown()), ElementsAre("image 31 0,0,120,50 2"));
}

}  // namespace
}  // namespace selfdrawn
