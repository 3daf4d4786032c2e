/*
 * Draws into a small memory picture and reads pixels back to check pens, brushes, fonts, mix modes
 * and bitmaps. The fixture clears the picture to white, so a white pixel means nothing was drawn
 * there. The bitmap tests use a probe whose colours follow from the coordinates, which shows
 * exactly which source pixel landed where. The last test copies a picture to a real window, and so
 * needs that window shown and its pending messages delivered first.
 */
#include <gtest/gtest.h>

#include "GuiTestIds.h"
#include "GuiTestSupport.h"
#include "qvgui/QVBitmapImage.h"
#include "qvgui/QVControls.h"

namespace {

CQVColor PixelAt(const XQVDC& dc, int x, int y) { return CQVColor(GetPixel(dc.GetHandle(), x, y)); }

// A 40 by 30 picture on the screen's format, cleared to white.
class MemoryDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dc.IsValid());
    dc.FillRect(RECT{0, 0, 40, 30}, white);
  }
  CQVColor Pixel(int x, int y) const { return PixelAt(dc, x, y); }

  // Declared before dc, which is built from it; members are initialised in declaration order.
  CQVScreenDC screen;
  CQVMemoryDC dc{screen, 40, 30};
  CQVBrush white{CQVColor(255, 255, 255)};
};

TEST_F(MemoryDrawingTest, EverySetterReturnsThePreviousSettingForItsRestore) {
  CQVPen pen1(CQVColor(1, 2, 3), 1), pen2(CQVColor(4, 5, 6), 2);
  CQVBrush brush1(CQVColor(7, 8, 9)), brush2(CQVBrush::kHollow);
  CQVFont font1("Courier", 8, 11, 0, 0, 0), font2("Courier", 0, 20, 700, 0, 0);

  const HPEN originalPen = dc.SetPen(pen1);
  EXPECT_EQ(dc.SetPen(pen2), pen1.GetHandle());
  // Putting back the original handle also deselects the local pens before they are destroyed at
  // the end of the test.
  EXPECT_EQ(dc.SetPen(originalPen), pen2.GetHandle());
  const HBRUSH originalBrush = dc.SetBrush(brush1);
  EXPECT_EQ(dc.SetBrush(brush2), brush1.GetHandle());
  EXPECT_EQ(dc.SetBrush(originalBrush), brush2.GetHandle());
  const HFONT originalFont = dc.SetFont(font1);
  EXPECT_EQ(dc.SetFont(font2), font1.GetHandle());
  EXPECT_EQ(dc.SetFont(originalFont), font2.GetHandle());

  const CQVColor text = dc.SetTextColor(CQVColor(10, 20, 30));
  EXPECT_EQ(dc.SetTextColor(text), CQVColor(10, 20, 30));
  const CQVColor back = dc.SetBackgroundColor(CQVColor(40, 50, 60));
  EXPECT_EQ(dc.SetBackgroundColor(back), CQVColor(40, 50, 60));

  struct ModeCase {
    int (XQVDC::*set)(int);
    int first, second;
  };
  for (const ModeCase& c : {ModeCase{&XQVDC::SetBackgroundMode, kQVOpaque, kQVTransparent},
                            ModeCase{&XQVDC::SetMixMode, kQVMixCopy, kQVMixInvert}}) {
    // The first call changes the mode and yields the one to restore at the end.
    const int original = (dc.*c.set)(c.first);
    EXPECT_EQ((dc.*c.set)(c.second), c.first);
    EXPECT_EQ((dc.*c.set)(12345), c.second) << "an unknown mode changes nothing";
    // Returning c.second once more proves that the unknown value was not stored.
    EXPECT_EQ((dc.*c.set)(original), c.second);
  }
}

TEST_F(MemoryDrawingTest, RectanglesAreOutlinedByThePenAndFilledByTheBrush) {
  const CQVColor red(255, 0, 0), blue(0, 0, 255);
  CQVPen pen(red, 1);
  CQVBrush fill(blue), hollow(CQVBrush::kHollow);
  const HPEN oldPen = dc.SetPen(pen);
  const HBRUSH oldBrush = dc.SetBrush(fill);
  dc.Rectangle(RECT{2, 2, 12, 10});
  // The red pen stays selected, so the second rectangle differs from the first only in its fill.
  dc.SetBrush(hollow);
  dc.Rectangle(RECT{20, 2, 30, 10});
  dc.SetBrush(oldBrush);
  dc.SetPen(oldPen);

  EXPECT_EQ(Pixel(2, 2), red);
  EXPECT_EQ(Pixel(11, 9), red) << "right and bottom exclusive: the outline ends at 11, 9";
  EXPECT_EQ(Pixel(12, 5), CQVColor(255, 255, 255));
  EXPECT_EQ(Pixel(6, 6), blue);
  EXPECT_EQ(Pixel(20, 5), red);
  EXPECT_EQ(Pixel(25, 6), CQVColor(255, 255, 255)) << "a hollow brush leaves the inside";

  CQVBrush black(CQVBrush::kBlack);
  dc.FillRect(RECT{0, 20, 5, 25}, black);
  // Fills exclude right and bottom too: the rectangle ends at 5, 25, so 4, 24 is its last pixel.
  EXPECT_EQ(Pixel(4, 24), CQVColor(0, 0, 0));
  EXPECT_EQ(Pixel(5, 24), CQVColor(255, 255, 255));
}

TEST_F(MemoryDrawingTest, LinesDrawBothEndsAndTheAlternatePenSkipsEveryOtherPixel) {
  CQVPen solid(CQVColor(0, 0, 0), 1), alternate(CQVColor(0, 0, 0), 1, kQVPenAlternate);
  const HPEN old = dc.SetPen(solid);
  dc.MoveTo(0, 1);
  dc.LineTo(10, 1);
  // MoveTo returns the position it leaves, here 10, 1, where the first line ended.
  EXPECT_EQ(dc.MoveTo(0, 3).x, 10);
  dc.SetPen(alternate);
  // In opaque mode the gaps of a styled pen are filled with the background colour; transparent
  // leaves the white to be counted.
  dc.SetBackgroundMode(kQVTransparent);
  dc.LineTo(10, 3);
  dc.SetPen(old);

  EXPECT_EQ(Pixel(0, 1), CQVColor(0, 0, 0));
  // Plain GDI leaves out a line's last pixel, so this checks that LineTo adds it.
  EXPECT_EQ(Pixel(10, 1), CQVColor(0, 0, 0));
  EXPECT_EQ(Pixel(11, 1), CQVColor(255, 255, 255));
  int set = 0;
  // Compares each pixel with its neighbour, so the line may start with either a set or an unset
  // pixel; both give five in ten.
  for (int x = 0; x < 10; ++x) {
    const bool black = Pixel(x, 3) == CQVColor(0, 0, 0);
    set += black;
    if (x > 0) {
      EXPECT_NE(black, Pixel(x - 1, 3) == CQVColor(0, 0, 0)) << x;
    }
  }
  EXPECT_EQ(set, 5);
  EXPECT_EQ(Pixel(11, 3), CQVColor(255, 255, 255));
}

TEST_F(MemoryDrawingTest, TheInvertingMixRestoresThePictureWhenDrawnTwice) {
  CQVBrush grey(CQVColor(100, 150, 200));
  dc.FillRect(RECT{0, 0, 20, 20}, grey);
  CQVPen pen(CQVColor(255, 255, 255), 1);
  const HPEN old = dc.SetPen(pen);
  const int mix = dc.SetMixMode(kQVMixInvert);
  dc.MoveTo(0, 5);
  dc.LineTo(10, 5);
  // Each channel becomes 255 minus itself: 100, 150, 200 turns into 155, 105, 55.
  EXPECT_EQ(Pixel(3, 5), CQVColor(155, 105, 55)) << "inverted whatever the pen's colour";
  // Inverting the end pixel twice would bring back 100, 150, 200, so this catches a line that
  // draws it both as part of the stroke and separately.
  EXPECT_EQ(Pixel(10, 5), CQVColor(155, 105, 55)) << "the end pixel inverted once";
  dc.MoveTo(0, 5);
  dc.LineTo(10, 5);
  dc.SetMixMode(mix);
  dc.SetPen(old);
  for (int x : {0, 3, 10}) EXPECT_EQ(Pixel(x, 5), CQVColor(100, 150, 200)) << x;
}

TEST_F(MemoryDrawingTest, TheRulerFontIsSmallAndFixedPitch) {
  CQVFont font("Courier", 8, 11, 0, 0, 0);
  const HFONT old = dc.SetFont(font);
  // Only a fixed-pitch font gives four narrow letters the same width as four wide ones. The
  // extents are measured while the font is still selected.
  const SIZE narrow = dc.GetTextExtent("iiii"), wide = dc.GetTextExtent("WWWW");
  dc.SetTextColor(CQVColor(0, 0, 0));
  dc.TextOut(0, 0, "W");
  dc.SetFont(old);
  EXPECT_EQ(narrow.cx, wide.cx);
  EXPECT_GT(narrow.cx, 0);
  EXPECT_LE(narrow.cy, 14);
  EXPECT_GE(narrow.cy, 9);
  bool drawn = false;
  // Searches the cell of the single letter drawn, a quarter of the four-letter width. One fully
  // black pixel is enough.
  for (int y = 0; y < narrow.cy; ++y)
    for (int x = 0; x < wide.cx / 4; ++x) drawn = drawn || Pixel(x, y) == CQVColor(0, 0, 0);
  EXPECT_TRUE(drawn);
}

TEST(BitmapImageTest, LoadsByIdAndReadsSizeAndPixels) {
  StartGuiLibrary();
  CQVBitmapImage image;
  EXPECT_FALSE(image.IsLoaded());
  EXPECT_EQ(image.GetSize().cx, 0);
  ASSERT_TRUE(image.Load(QVResourceId(kQVProgramModule, IDB_PROBE)));
  EXPECT_EQ(image.GetSize().cx, 6);
  EXPECT_EQ(image.GetSize().cy, 4);
  // Three corners and an inner pixel; at 5, 3 the formula gives 200, 180, 200. Mixed-up rows or
  // columns would show as wrong colours.
  for (POINT p : {POINT{0, 0}, POINT{5, 0}, POINT{2, 3}, POINT{5, 3}})
    EXPECT_EQ(image.GetPixel(p.x, p.y), CQVColor(40 * p.x, 60 * p.y, 200)) << p.x << "," << p.y;
  // Column 6 is the first one past the right edge, and reading it gives a default colour.
  EXPECT_EQ(image.GetPixel(6, 0), CQVColor());

  EXPECT_FALSE(image.Load(QVResourceId(kQVProgramModule, 999)));
  EXPECT_FALSE(image.Load(QVResourceId(7, IDB_PROBE))) << "a module the library does not know";
  EXPECT_EQ(image.GetSize().cx, 6) << "a failed load keeps the image";

  CQVBitmapImage copy;
  ASSERT_TRUE(copy.CreateFromBitmap(image.GetHandle()));
  // Pixel 4, 1 of the probe is 40 * 4, 60 * 1, 200, so the copy must carry the picture and not
  // just its size.
  EXPECT_EQ(copy.GetPixel(4, 1), CQVColor(160, 60, 200));
}

TEST(BitmapImageTest, DrawsASubRectangleCutToTheBitmap) {
  StartGuiLibrary();
  CQVBitmapImage image;
  ASSERT_TRUE(image.Load(QVResourceId(kQVProgramModule, IDB_PROBE)));
  CQVScreenDC screen;
  CQVMemoryDC dc(screen, 20, 20);
  CQVBrush white(CQVColor(255, 255, 255));
  dc.FillRect(RECT{0, 0, 20, 20}, white);

  // Asks for columns 4 to 7 and rows 2 to 3 of a 6 by 4 bitmap, so only columns 4 and 5 exist.
  // Source pixel 4, 2 lands at 10, 10 and 5, 3 at 11, 11.
  image.Draw(dc, 10, 10, RECT{4, 2, 8, 4});
  EXPECT_EQ(PixelAt(dc, 10, 10), CQVColor(160, 120, 200));
  EXPECT_EQ(PixelAt(dc, 11, 11), CQVColor(200, 180, 200));
  EXPECT_EQ(PixelAt(dc, 12, 10), CQVColor(255, 255, 255)) << "columns 6 and 7 lie outside the bitmap";
  EXPECT_EQ(PixelAt(dc, 10, 12), CQVColor(255, 255, 255));
  EXPECT_EQ(PixelAt(dc, 9, 9), CQVColor(255, 255, 255));
}

// A memory picture copied to a shown window reaches the window's client area.
TEST(ClientDrawingTest, AMemoryPictureCopiedToAWindowShowsThere) {
  StartGuiLibrary();
  CQVDialog dialog(IDD_GUI_TEST, nullptr);
  ASSERT_TRUE(dialog.DoModeless());
  CQVText label;
  ASSERT_TRUE(label.AttachWindowItem(IDC_LABEL, &dialog));
  dialog.Show(TRUE);
  // Paints still queued from showing the dialog would otherwise be delivered later, over the
  // copied picture.
  DrainMessages();

  CQVClientDC client(label);
  ASSERT_TRUE(client.IsValid());
  {
    CQVMemoryDC picture(client, 8, 6);
    EXPECT_EQ(picture.GetSize().cx, 8);
    CQVBrush green(CQVColor(0, 255, 0));
    picture.FillRect(RECT{0, 0, 8, 6}, green);
    picture.CopyTo(client, 3, 2);
  }
  // GDI may batch drawing calls; flushing completes them before the pixels are read.
  GdiFlush();
  EXPECT_EQ(PixelAt(client, 3, 2), CQVColor(0, 255, 0));
  // The last copied pixel: 3 + 8 - 1 = 10 across and 2 + 6 - 1 = 7 down. Column 11 lies just
  // outside.
  EXPECT_EQ(PixelAt(client, 10, 7), CQVColor(0, 255, 0));
  EXPECT_NE(PixelAt(client, 11, 7), CQVColor(0, 255, 0));

  CQVDC borrowed(client.GetHandle());
  EXPECT_EQ(PixelAt(borrowed, 5, 5), CQVColor(0, 255, 0));
  EXPECT_FALSE(CQVMemoryDC(client, 0, 5).IsValid()) << "an empty picture makes no DC";
  dialog.Destroy();
}

}  // namespace
