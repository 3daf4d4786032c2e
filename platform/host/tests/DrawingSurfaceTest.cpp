/*
 * Checks drawing by reading pixels back: a GdiSurface draws into a white 40 x 40 Dib, and the
 * tests compare colours at chosen points or look for the rows in which a colour appears. The
 * fixture hands the Dib to the surface as its back buffer before a test, takes it away afterwards
 * and frees the images that the test put into the shared ImageStore. Rectangles are given in the
 * surface's local coordinates, while the expected points are in buffer coordinates, moved by the
 * origin passed to Place. The mapping of text flags to DrawText flags is tested apart, without a
 * surface.
 */
#include <gtest/gtest.h>

#include "StagedBroker.h"
#include "TestText.h"
#include "core/text/TextFormatFlags.h"
#include "paint/GdiSurface.h"
#include "images/ImageStore.h"
#include "paint/TextFormat.h"

namespace {

// Pixels hold red in bits 16 to 23 and blue in the lowest byte, the reverse of a COLORREF:
// RGB(255, 0, 0) is 0x000000FF, but drawn it must read back as 0x00FF0000.
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kRed = 0x00FF0000;
constexpr std::uint32_t kGreen = 0x0000FF00;
constexpr std::uint32_t kBlue = 0x000000FF;
// The top byte counts transparency, not opacity: 0xFF there is wholly clear, and the 0 in the
// colours above is solid.
constexpr std::uint32_t kClear = 0xFF000000;

TEST(TextFormatTest, TheFrameworksBitsMapToDrawText) {
  struct Case {
    ULONG flags;
    UINT drawText;
    // Expected apart from the DrawText flags, because DT_VCENTER and DT_BOTTOM work only with
    // DT_SINGLELINE; wrapped text keeps DT_TOP and has its placement reported here.
    VerticalPlacement vertical;
  };
  const Case cases[] = {
      {0, DT_LEFT | DT_TOP | DT_SINGLELINE, VerticalPlacement::kTop},
      {kTextLeft | kTextTop, DT_LEFT | DT_TOP | DT_SINGLELINE, VerticalPlacement::kTop},
      {kTextCenter | kTextMiddle, DT_CENTER | DT_VCENTER | DT_SINGLELINE, VerticalPlacement::kMiddle},
      {kTextRight | kTextBottom, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, VerticalPlacement::kBottom},
      {kTextJustify, DT_LEFT | DT_TOP | DT_SINGLELINE, VerticalPlacement::kTop},
      // Word wrap: several lines; DrawText cannot place them vertically.
      {ULONG{kTextWordWrap} | kTextCenter | kTextMiddle, DT_CENTER | DT_TOP | DT_WORDBREAK, VerticalPlacement::kMiddle},
      {ULONG{kTextWordWrap} | kTextBottom, DT_LEFT | DT_TOP | DT_WORDBREAK, VerticalPlacement::kBottom},
      {0x160, DT_LEFT | DT_TOP | DT_SINGLELINE, VerticalPlacement::kTop},
  };
  for (const Case& c : cases) {
    const TextFormat format = MapTextFormat(c.flags);
    // DT_NOPREFIX is expected in every case, so the table leaves it out; without it DrawText would
    // swallow ampersands as prefixes.
    EXPECT_EQ(format.drawTextFlags, c.drawText | DT_NOPREFIX) << std::hex << c.flags;
    EXPECT_EQ(format.vertical, c.vertical) << std::hex << c.flags;
  }
  EXPECT_TRUE(MapTextFormat(0x100).ownColour);
  EXPECT_TRUE(MapTextFormat(0x200).opaque);
  EXPECT_TRUE(MapTextFormat(0x1000).disabled);
  // 0x160 contains 0x100 but not 0x200, so it must not turn the background on.
  EXPECT_FALSE(MapTextFormat(0x160).opaque);
}

// A surface drawing into a white 40 x 40 back buffer.
struct SurfaceTest : ::testing::Test {
  void SetUp() override {
    testsupport::UseStagedBroker();
    ASSERT_EQ(MakeObject(surface), S_OK);
    surface->SetBackBuffer(&target);
  }
  void TearDown() override {
    // The surface was given the address of a fixture member, so it is detached while that member
    // still lives.
    surface->SetBackBuffer(nullptr);
    // The store outlives the fixture, so images left in it would pile up from test to test.
    for (long id : images) ImageStore::Instance().Free(id);
  }
  // A 2 x 2 image: red, green / blue, clear.
  long Quad() {
    Dib pixels = Dib::Make(2, 2, 0);
    pixels.At(0, 0) = kRed;
    pixels.At(1, 0) = kGreen;
    pixels.At(0, 1) = kBlue;
    // Green hidden under full transparency tells the two ways of drawing apart: a copy writes
    // 0xFF00FF00, a blend leaves the white below.
    pixels.At(1, 1) = kClear | kGreen;
    images.push_back(ImageStore::Instance().Adopt(std::move(pixels)));
    return images.back();
  }
  std::uint32_t At(long x, long y) {
    // GDI may still hold drawing calls in its batch, so they are flushed before the memory is read
    // directly. Reads through target.At have no flush of their own and rely on an earlier one.
    GdiFlush();
    return target.At(x, y) & 0x00FFFFFF;
  }
  // The rows holding a pixel of the colour.
  std::vector<long> RowsWith(std::uint32_t colour) {
    GdiFlush();
    std::vector<long> rows;
    for (long y = 0; y < target.Height(); ++y) {
      for (long x = 0; x < target.Width(); ++x) {
        if ((target.At(x, y) & 0x00FFFFFF) == colour) {
          rows.push_back(y);
          // One match is enough, so a row is listed once and the list rises: front() is the
          // topmost row and back() the lowest.
          break;
        }
      }
    }
    return rows;
  }

  // Declared before the surface, so it is destroyed after it.
  Dib target = Dib::Make(40, 40, kWhite);
  InterfacePtr<GdiSurface> surface;
  std::vector<long> images;
};

TEST_F(SurfaceTest, DrawsInLocalCoordinatesInsideTheClip) {
  surface->Place({10, 5}, {10, 5, 30, 25});
  // Local -10 to 50 is 0 to 60 across and -5 to 55 down in the buffer; the clip cuts that to
  // columns 10 to 29 and rows 5 to 24, its right and bottom edges being outside.
  const RECT whole{-10, -10, 50, 50};
  ASSERT_EQ(surface->FillRectangle(&whole, RGB(0, 0, 255)), S_OK);
  EXPECT_EQ(At(9, 5), kWhite);
  EXPECT_EQ(At(10, 5), kBlue);
  EXPECT_EQ(At(29, 24), kBlue);
  EXPECT_EQ(At(30, 24), kWhite);
  const RECT frame{0, 0, 10, 10};
  ASSERT_EQ(surface->DrawFrame(&frame, 2, RGB(255, 0, 0)), S_OK);
  EXPECT_EQ(At(10, 5), kRed);
  EXPECT_EQ(At(11, 6), kRed);
  EXPECT_EQ(At(12, 7), kBlue);  // inside the frame
  // Bit 24 lies above the three colour bytes, so the value is refused.
  EXPECT_EQ(surface->FillRectangle(&whole, 0x1000000), E_INVALIDARG);
}

TEST_F(SurfaceTest, DrawsImagesCopiedBlendedAndTiled) {
  const long quad = Quad();
  surface->Place({0, 0}, {0, 0, 40, 40});
  const RECT big{0, 0, 4, 4};
  // Each source pixel becomes a 2 x 2 block: (1, 1) is still red, (3, 0) falls in the green block
  // and (0, 3) in the blue one.
  ASSERT_EQ(surface->DrawImage(quad, nullptr, &big, kDrawImageCopy), S_OK);
  EXPECT_EQ(At(1, 1), kRed);    // stretched two by two
  EXPECT_EQ(At(3, 0), kGreen);
  EXPECT_EQ(At(0, 3), kBlue);
  EXPECT_EQ(target.At(3, 3), kClear | kGreen);  // copied as it is, transparency and all

  const RECT blended{10, 0, 14, 4};
  ASSERT_EQ(surface->DrawImage(quad, nullptr, &blended, kDrawImageAlphaStretch), S_OK);
  EXPECT_EQ(At(10, 0), kRed);
  EXPECT_EQ(target.At(13, 3), kWhite);  // a clear pixel leaves what was there

  const RECT source{0, 0, 2, 1};  // the red and green row only
  const RECT tiled{20, 0, 25, 2};
  // The tile is two pixels wide and one high, so columns 20 to 24 run red, green, red, green, red,
  // with the third tile cut in half, and row 1 repeats row 0.
  ASSERT_EQ(surface->DrawImage(quad, &source, &tiled, kDrawImageTile), S_OK);
  EXPECT_EQ(At(20, 0), kRed);
  EXPECT_EQ(At(21, 0), kGreen);
  EXPECT_EQ(At(24, 1), kRed);
  EXPECT_EQ(At(25, 0), kWhite);

  EXPECT_EQ(surface->DrawImage(quad, nullptr, &big, 7), E_INVALIDARG);
  EXPECT_EQ(surface->DrawImage(-1, nullptr, &big, kDrawImageCopy), E_INVALIDARG);
}

TEST_F(SurfaceTest, HalfClearPixelsBlendWithWhatIsUnder) {
  // With transparency 0x80, 128 of 255 parts of the white show through: red stays 0xFF, while blue
  // becomes about 0x80. The margin of 2 allows for rounding.
  Dib pixels = Dib::Make(1, 1, 0x80000000 | kRed);
  images.push_back(ImageStore::Instance().Adopt(std::move(pixels)));
  const RECT one{0, 0, 1, 1};
  surface->DrawImage(images.back(), nullptr, &one, kDrawImageAlphaStretch);
  const std::uint32_t mixed = At(0, 0);
  EXPECT_EQ(mixed >> 16, 0xFFu);
  EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 0x80, 2);
}

TEST_F(SurfaceTest, DrawsIntoASelectedImageAndBack) {
  const long image = ImageStore::Instance().Create(4, 4, RGB(255, 255, 255));
  images.push_back(image);
  ASSERT_EQ(surface->SelectImage(image), S_OK);
  const RECT all{0, 0, 4, 4};
  surface->FillRectangle(&all, RGB(0, 255, 0));
  // Here -1 means the back buffer again, whereas DrawImage refuses it as an image.
  ASSERT_EQ(surface->SelectImage(-1), S_OK);
  // The image's pixels are read without At(), so the flush has to be made here.
  GdiFlush();
  EXPECT_EQ(ImageStore::Instance().Pixels(image)->At(2, 2) & 0x00FFFFFF, kGreen);
  EXPECT_EQ(At(2, 2), kWhite);
  EXPECT_EQ(surface->SelectImage(987654), E_INVALIDARG);
}

TEST_F(SurfaceTest, TextIsOneLineUnlessWordWrapIsAsked) {
  auto text = testsupport::MakeText("mmm mmm mmm mmm mmm");
  ASSERT_TRUE(text.IsSet());
  surface->Place({0, 0}, {0, 0, 40, 40});
  surface->SetFont("Arial", 0, 10);
  surface->SetTextColour(RGB(255, 0, 0));
  const RECT box{0, 0, 40, 40};
  ASSERT_EQ(surface->DrawTextInRect(text.Get(), &box, 0x100 | kTextTop | kTextLeft), S_OK);
  const std::vector<long> oneLine = RowsWith(kRed);
  ASSERT_FALSE(oneLine.empty());
  // At font height 10 a single line ends above row 14, so red below that row can only come from a
  // second line.
  EXPECT_LT(oneLine.back(), 14);

  const RECT clearAll{0, 0, 40, 40};
  // Wipes the first drawing, whose red rows would otherwise be counted with the wrapped ones.
  surface->FillRectangle(&clearAll, RGB(255, 255, 255));
  surface->DrawTextInRect(text.Get(), &box, 0x100 | 0x400 | kTextTop | kTextLeft);
  const std::vector<long> wrapped = RowsWith(kRed);
  ASSERT_FALSE(wrapped.empty());
  EXPECT_GT(wrapped.back(), 14);

  // Bottom placement of wrapped text moves it down.
  surface->FillRectangle(&clearAll, RGB(255, 255, 255));
  auto shortText = testsupport::MakeText("mm");
  surface->DrawTextInRect(shortText.Get(), &box, 0x100 | 0x400 | kTextBottom);
  const std::vector<long> bottom = RowsWith(kRed);
  ASSERT_FALSE(bottom.empty());
  EXPECT_GT(bottom.front(), 25);
}

TEST_F(SurfaceTest, TheDisabledLookIgnoresTheOwnColourAndTheOpaqueFlagFillsTheBackground) {
  auto text = testsupport::MakeText("mmmm");
  surface->Place({0, 0}, {0, 0, 40, 40});
  surface->SetTextColour(RGB(255, 0, 0));
  surface->SetTextBackgroundColour(RGB(0, 0, 255));
  const RECT box{0, 0, 40, 20};
  surface->DrawTextInRect(text.Get(), &box, 0x100 | 0x1000);
  EXPECT_TRUE(RowsWith(kRed).empty());
  EXPECT_TRUE(RowsWith(kBlue).empty());
  // No wipe is needed before this draw, since the disabled one left neither red nor blue behind.
  surface->DrawTextInRect(text.Get(), &box, 0x100 | 0x200);
  EXPECT_FALSE(RowsWith(kRed).empty());
  EXPECT_FALSE(RowsWith(kBlue).empty());
}

TEST_F(SurfaceTest, TheMnemonicIsUnderlinedAndAmpersandsStayText) {
  auto text = testsupport::MakeText("m&m");
  surface->Place({0, 0}, {0, 0, 40, 40});
  surface->SetFont("Arial", 0, 16);
  surface->SetTextColour(RGB(255, 0, 0));
  const RECT box{0, 0, 40, 40};
  InterfacePtr<IMnemonicDraw> mnemonic;
  ASSERT_EQ(mnemonic.QueryFrom(static_cast<IDrawingSurface*>(surface.Get())), S_OK);
  // The last argument is the index of the character to underline, and -1 underlines none.
  mnemonic->DrawTextMnemonic(text.Get(), &box, 0x100, -1);
  const std::vector<long> plain = RowsWith(kRed);
  const RECT clearAll{0, 0, 40, 40};
  surface->FillRectangle(&clearAll, RGB(255, 255, 255));
  mnemonic->DrawTextMnemonic(text.Get(), &box, 0x100, 0);
  const std::vector<long> marked = RowsWith(kRed);
  ASSERT_FALSE(plain.empty());
  ASSERT_FALSE(marked.empty());
  EXPECT_GT(marked.back(), plain.back());  // the underline sits below the letters
}

TEST_F(SurfaceTest, TheFocusMarkerInvertsEveryOtherPixelWhateverTheColour) {
  struct Case {
    std::uint32_t background;
    COLORREF colour;
  };
  const Case cases[] = {
      {kWhite, RGB(255, 255, 255)},  // a white marker on white was invisible
      {0x00000000, RGB(255, 255, 255)},
      {0x00808080, RGB(0, 0, 0)},
      {kRed, RGB(0, 0, 255)},
  };
  const RECT marker{2, 2, 12, 8};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.background);
    // Written straight into the buffer, which also removes what the previous case left.
    for (long y = 0; y < target.Height(); ++y) {
      for (long x = 0; x < target.Width(); ++x) target.At(x, y) = c.background;
    }
    // The origin moves the marker to columns 12 to 21 and rows 12 to 17. The inverted points
    // checked lie an even number of steps from its corner: (21, 17) is 9 + 5 = 14 away, (13, 12)
    // only 1.
    surface->Place({10, 10}, {0, 0, 40, 40});
    InterfacePtr<IMnemonicDraw> draw;
    ASSERT_EQ(draw.QueryFrom(static_cast<IDrawingSurface*>(surface.Get())), S_OK);
    ASSERT_EQ(draw->DrawFocusMarker(&marker, 1, c.colour), S_OK);
    // The case's colour plays no part: 0x00808080 gives 0x007F7F7F and red gives 0x0000FFFF.
    const std::uint32_t inverted = c.background ^ 0x00FFFFFF;
    EXPECT_EQ(At(12, 12), inverted);  // corner
    EXPECT_EQ(At(13, 12), c.background);  // dotted
    EXPECT_EQ(At(14, 12), inverted);
    EXPECT_EQ(At(21, 17), inverted);  // opposite corner
    EXPECT_EQ(At(12, 14), inverted);  // left edge
    EXPECT_EQ(At(14, 14), c.background);  // inside
    EXPECT_EQ(At(22, 12), c.background);  // outside
    // Drawn again, it takes itself away.
    draw->DrawFocusMarker(&marker, 1, c.colour);
    EXPECT_EQ(At(12, 12), c.background);
    EXPECT_EQ(At(21, 17), c.background);
  }
}

TEST_F(SurfaceTest, TheFocusMarkerKeepsToTheClipAndDrawsItsWidthInRings) {
  surface->Place({0, 0}, {0, 0, 5, 40});
  InterfacePtr<IMnemonicDraw> draw;
  ASSERT_EQ(draw.QueryFrom(static_cast<IDrawingSurface*>(surface.Get())), S_OK);
  const RECT marker{0, 0, 10, 10};
  ASSERT_EQ(draw->DrawFocusMarker(&marker, 2, RGB(255, 255, 255)), S_OK);
  EXPECT_EQ(At(0, 0), 0u);
  EXPECT_EQ(At(2, 0), 0u);
  EXPECT_EQ(At(1, 1), 0u);  // the second ring
  // An even step from the corner as well, but in a third ring, which a width of 2 does not reach.
  EXPECT_EQ(At(2, 2), kWhite);
  // Column 6 would carry a dot of the top edge, but the clip ends before column 5.
  EXPECT_EQ(At(6, 0), kWhite);  // clipped
  // Inverting all 32 bits would have made these pixels wholly clear.
  EXPECT_EQ(target.At(0, 0) >> 24, 0u);  // transparency untouched
  EXPECT_EQ(draw->DrawFocusMarker(nullptr, 1, 0), E_INVALIDARG);
  EXPECT_EQ(draw->DrawFocusMarker(&marker, 0, 0), E_INVALIDARG);
}

}  // namespace
