/*
 * Checks the scroll bar in three layers: the arithmetic that places the thumb and zones, the skin
 * loader that cuts a bitmap into tiles, and the bar itself as it is pressed, dragged, repeated and
 * painted. MakeSkin builds skins whose tile colours tell state and part, so one painted pixel
 * shows which tile was used. The bar tests write to value holders the bar points at, through
 * helpers that end with Settle, and read the position back. Their numbers rest on a 200-pixel
 * track where page 10 of range 1000 gives a 12-pixel thumb, leaving 188 pixels of travel.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <numeric>
#include <vector>

#include "ElementTestSupport.h"
#include "TrimdeskResources.h"
#include "app/SkinnedScrollBar.h"

namespace {

// The colour a test skin gives tile (state, part): each tile one colour.
CQVColor TileColor(int state, int part) { return CQVColor(10 + part * 30, 50 + state * 60, 100); }

// A skin bitmap laid out as the bar reads them: the header's row 1 cut into
// `along` runs, its column 1 into `across` runs, then `states` bands.
struct SkinSpec {
  // Seven runs adding up to 252, with a button at each end. Counted from 0, run 2 is the thumb's
  // start and run 3 its middle.
  std::vector<int> along{19, 72, 1, 63, 1, 77, 19};
  std::vector<int> across{19};
  int states = 3;
  bool vertical = false;
  int extraRows = 0;
  bool blackSeparators = false;
};

// A vertical skin swaps the two lists, so the parts run down the bitmap instead of across it.
std::unique_ptr<CQVBitmapImage> MakeSkin(const SkinSpec& spec) {
  const std::vector<int>& xs = spec.vertical ? spec.across : spec.along;
  const std::vector<int>& ys = spec.vertical ? spec.along : spec.across;
  const int band = std::accumulate(ys.begin(), ys.end(), 0);
  const int width = std::accumulate(xs.begin(), xs.end(), 0) + 2;
  // One header band and one band per state, each with three rows besides its tiles: a frame line
  // above, one below and a separator. The last band has no separator, hence the - 1: three states
  // of 19-row tiles give 4 * 22 - 1 = 87.
  const int height = (spec.states + 1) * (band + 3) - 1 + spec.extraRows;
  CQVScreenDC screen;
  // Made compatible with the screen, because a bitmap compatible with a fresh memory DC would be
  // monochrome and lose the tile colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen.GetHandle(), width, height);
  HDC dc = CreateCompatibleDC(screen.GetHandle());
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF black = RGB(0, 0, 0);
  for (int y = 0; y < height; ++y) {
    const int row = y % (band + 3);
    const bool separator = row == band + 2;
    for (int x = 0; x < width; ++x) {
      const bool frame = row == 0 || row == band + 1 || x == 0 || x == width - 1;
      // The separator is tested before the frame, so its row has one colour right across, the two
      // outer columns included.
      SetPixel(dc, x, y, separator ? (spec.blackSeparators ? black : RGB(255, 255, 255)) : frame ? black
                                                                                                  : RGB(255, 255, 255));
    }
  }
  // Neighbouring runs differ only by colour, red and green in turn, with no gap between them. Both
  // calls start at pixel (1, 1) and both paint it red, so the second does not spoil the first.
  auto runs = [&](const std::vector<int>& lengths, bool alongX) {
    int at = 1;
    for (size_t i = 0; i < lengths.size(); ++i) {
      for (int k = 0; k < lengths[i]; ++k, ++at)
        SetPixel(dc, alongX ? at : 1, alongX ? 1 : at, i % 2 ? RGB(0, 255, 0) : RGB(255, 0, 0));
    }
  };
  runs(xs, true);
  runs(ys, false);
  for (int state = 0; state < spec.states; ++state) {
    int x0 = 1;
    for (size_t i = 0; i < xs.size(); ++i) {
      // State bands follow the header band, and the + 1 skips the frame line: 19-row tiles start
      // at rows 23, 45 and 67.
      int y0 = (state + 1) * (band + 3) + 1;
      for (size_t j = 0; j < ys.size(); ++j) {
        const int part = static_cast<int>(spec.vertical ? j : i);
        CQVBrush brush(TileColor(state, part));
        RECT tile{x0, y0, x0 + xs[i], y0 + ys[j]};
        FillRect(dc, &tile, brush.GetHandle());
        y0 += ys[j];
      }
      x0 += xs[i];
    }
  }
  // The bitmap leaves this DC before it is handed on, as GDI lets a bitmap be selected into one DC
  // at a time.
  SelectObject(dc, old);
  DeleteDC(dc);
  auto image = std::make_unique<CQVBitmapImage>();
  image->CreateFromBitmap(bitmap);
  DeleteObject(bitmap);
  return image;
}

TEST(ScrollGeometryTest, ThumbAndLimitsFollowPageAndRange) {
  struct Case {
    int page, range, thumb;
    bool fillsTrack;
  };
  // The thumb is track * page / range: 200 * 500 / 1000 = 100. Page 10 would give 2 and is raised
  // to 12; page 1000 of range 500 would give 400 and is cut to 200.
  const Case cases[] = {{10, 1000, 12, false},   // 2 pixels would be too small
                        {500, 1000, 100, false},
                        {1000, 1000, 200, true},
                        {0, 0, 0, false},         // no range: an empty thumb
                        {1000, 500, 200, true}};  // never longer than the track
  for (const Case& c : cases) {
    ScrollGeometry g;
    g.bar = RECT{0, 0, 238, 19};
    g.startButtonLength = g.endButtonLength = 19;
    g.page = c.page;
    g.range = c.range;
    g.SetPosition(0);
    EXPECT_EQ(g.TrackLength(), 200);
    EXPECT_EQ(g.ThumbLength(), c.thumb) << c.page << "/" << c.range;
    const ScrollGeometry::Zones zones = g.GetZones();
    EXPECT_EQ(SameValue(zones.thumb, zones.track), c.fillsTrack) << c.page << "/" << c.range;
    EXPECT_EQ(zones.thumb.left, 19);
    EXPECT_EQ(zones.pageBefore.right, 19);
  }
  ScrollGeometry g;
  g.page = 10;
  g.range = 1000;
  struct Limit {
    int asked, kept;
  };
  // The highest position is range - page, here 1000 - 10 = 990, so the last page ends where the
  // range does.
  for (const Limit& l : {Limit{995, 990}, Limit{-5, 0}, Limit{500, 500}, Limit{INT_MAX, 990}}) {
    g.SetPosition(l.asked);
    EXPECT_EQ(g.position, l.kept) << l.asked;
  }
  g.page = 1000;
  g.SetPosition(300);
  EXPECT_EQ(g.position, 0) << "range equal to page allows only 0";
}

TEST(ScrollSkinTest, GridsThatFitLoadAndOthersAreRefused) {
  struct Case {
    const char* name;
    SkinSpec spec;
    bool vertical;
    HRESULT expected;
  };
  SkinSpec six, twoAcross, oneState, fourStates, elevenRuns, extraRow, blackSeparators, upright, twoStates;
  // These six runs still add up to 252, and the two across to 19, so the bitmap keeps its proper
  // size and the count of runs alone is wrong.
  six.along = {19, 72, 1, 63, 78, 19};
  twoAcross.across = {9, 10};
  oneState.states = 1;
  fourStates.states = 4;
  elevenRuns.along = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
  extraRow.extraRows = 1;
  blackSeparators.blackSeparators = true;
  upright.vertical = true;
  twoStates.states = 2;
  const Case cases[] = {
      {"horizontal", SkinSpec{}, false, S_OK},
      {"two states", twoStates, false, S_OK},
      {"vertical", upright, true, S_OK},
      {"horizontal skin on a vertical bar", SkinSpec{}, true, E_INVALIDARG},
      {"six parts", six, false, E_INVALIDARG},
      {"two across", twoAcross, false, E_INVALIDARG},
      {"one state", oneState, false, E_INVALIDARG},
      {"four states", fourStates, false, E_INVALIDARG},
      {"eleven runs", elevenRuns, false, E_INVALIDARG},
      {"a row too many", extraRow, false, E_INVALIDARG},
      {"no separator", blackSeparators, false, E_INVALIDARG},
  };
  for (const Case& c : cases) {
    ScrollSkin skin;
    EXPECT_EQ(skin.Load(c.vertical, MakeSkin(c.spec)), c.expected) << c.name;
    EXPECT_EQ(skin.IsLoaded(), c.expected == S_OK) << c.name;
    // A refused skin must leave no tiles behind; asking for one gives an empty rectangle.
    if (FAILED(c.expected)) {
      EXPECT_TRUE(SameValue(skin.Tile(0, 0), RECT{})) << c.name;
    }
  }
  ScrollSkin skin;
  EXPECT_EQ(skin.Load(false, nullptr), E_POINTER);
  ASSERT_EQ(skin.Load(true, MakeSkin(upright)), S_OK);
  // Bands of 252 rows plus 3; the middle follows 19 + 72 + 1 rows of parts.
  EXPECT_TRUE(SameValue(skin.Tile(ScrollSkin::kPressed, ScrollSkin::kThumbMiddle),
                        RECT{1, 2 * 255 + 1 + 92, 20, 2 * 255 + 1 + 155}));
  // States run from 0 to 2 and parts from 0 to 6; an index past either end gives an empty
  // rectangle, not one outside the bitmap.
  EXPECT_TRUE(SameValue(skin.Tile(3, 0), RECT{})) << "no fourth state";
  EXPECT_TRUE(SameValue(skin.Tile(0, 7), RECT{})) << "no eighth part";
}

TEST(ScrollSkinTest, TheEditorsSkinHasThreeStatesOfSevenParts) {
  StartGuiLibrary();
  auto bitmap = std::make_unique<CQVBitmapImage>();
  ASSERT_TRUE(bitmap->Load(QVResourceId(kQVProgramModule, IDB_VIEW_SKIN)));
  // The size MakeSkin gives its default horizontal skin: 252 + 2 columns and 4 * 22 - 1 rows.
  EXPECT_EQ(bitmap->GetSize().cx, 254);
  EXPECT_EQ(bitmap->GetSize().cy, 87);
  ScrollSkin skin;
  ASSERT_EQ(skin.Load(false, std::move(bitmap)), S_OK);
  EXPECT_TRUE(skin.HasDisabledRow());
  EXPECT_TRUE(SameValue(skin.Tile(ScrollSkin::kNormal, ScrollSkin::kStartButton), RECT{1, 23, 20, 42}));
  // The pressed band starts at row 2 * 22 + 1 = 45, and the thumb's start follows 1 + 19 + 72 = 92
  // columns.
  EXPECT_TRUE(SameValue(skin.Tile(ScrollSkin::kPressed, ScrollSkin::kThumbStart), RECT{92, 45, 93, 64}));
  EXPECT_TRUE(SameValue(skin.Tile(ScrollSkin::kDisabled, ScrollSkin::kEndButton), RECT{234, 67, 253, 86}));
}

// A bar 238 pixels wide with 19-pixel buttons: a track of 200.
class ScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGuiLibrary();
    ASSERT_EQ(bar.SetSkin(false, MakeSkin(SkinSpec{})), S_OK);
    bar.SetLineStep(100);
    bar.rect.PointAt(&rect);
    bar.position.PointAt(&position);
    bar.page.PointAt(&page);
    bar.range.PointAt(&range);
    // One holder serves as both active and pointerHeld, so a single SetValue presses or releases
    // the bar.
    bar.active.PointAt(&held);
    bar.pointerHeld.PointAt(&held);
    Settle();
  }
  void Press(int x, int y = 10) {
    // Held is set before the point, because a point that arrives while the bar is not active
    // starts no press.
    held.SetValue(true);
    bar.Pointer().SetValue(POINT{x, y});
    Settle();
  }
  void Move(int x, int y = 10) {
    bar.Pointer().SetValue(POINT{x, y});
    Settle();
  }
  void Release() {
    held.SetValue(false);
    Settle();
  }

  // The holders are declared before the bar, so they are destroyed after it and its pointers to
  // them stay valid throughout.
  CRectHolder rect{RECT{0, 0, 238, 19}};
  CIntegerHolder position{0}, page{10}, range{1000};
  CBooleanHolder held{false};
  SkinnedScrollBar bar;
};

TEST_F(ScrollBarTest, PressesStepByLineOrPageWithinTheLimits) {
  struct Case {
    int start, x, after;
  };
  // x 5 and 232 lie on the buttons and step by the line step of 100; 20 and 200 lie in the track
  // on either side of the thumb, which sits near 113 to 125 at position 500, and step by the page
  // of 10. 950 + 100 is cut to 990.
  const Case cases[] = {{500, 5, 400}, {500, 232, 600}, {50, 5, 0}, {950, 232, 990}, {500, 20, 490}, {500, 200, 510}};
  for (const Case& c : cases) {
    position.SetValue(c.start);
    Settle();
    Press(c.x);
    EXPECT_EQ(position.GetValue(), c.after) << c.start << " at " << c.x;
    // The repeat runs even when the first step has already met the limit.
    EXPECT_TRUE(bar.IsRepeating());
    Release();
    EXPECT_EQ(bar.GetPointerState(), SkinnedScrollBar::kIdle);
    EXPECT_EQ(bar.GetPressedFlags(), 0);
    EXPECT_FALSE(bar.IsRepeating());
  }
  // Points while not active are no press.
  bar.Pointer().SetValue(POINT{232, 10});
  EXPECT_EQ(position.GetValue(), 510);
}

TEST_F(ScrollBarTest, HoldingPageAfterStopsOnceTheThumbPassesThePointerAndASecondPressRepeatsAgain) {
  Press(169);
  EXPECT_EQ(position.GetValue(), 10);
  // Far more ticks than needed: unchecked, 200 steps of 10 would run on to 990.
  for (int tick = 0; tick < 200; ++tick) bar.RepeatStep();
  const int stopped = position.GetValue();
  ScrollGeometry g = bar.Geometry();
  EXPECT_FALSE(Holds(g.GetZones().pageAfter, POINT{169, 10}));
  // Geometry() was copied into g, so stepping one page back here does not move the bar.
  g.position -= 10;
  EXPECT_TRUE(Holds(g.GetZones().pageAfter, POINT{169, 10})) << "the step before still left it behind";
  EXPECT_EQ(bar.GetPressedFlags(), SkinnedScrollBar::kAfterPressed) << "the button is still held";
  Release();

  // 215 is still beyond the stopped thumb. The press itself steps once and the three ticks three
  // times, 4 * 10 = 40.
  Press(215);
  for (int tick = 0; tick < 3; ++tick) bar.RepeatStep();
  EXPECT_EQ(position.GetValue(), stopped + 40);
  // Leaving the held zone stops the repeat; coming back resumes it.
  Move(5);
  EXPECT_FALSE(bar.IsRepeating());
  EXPECT_EQ(bar.GetPressedFlags(), 0);
  Move(215);
  EXPECT_TRUE(bar.IsRepeating());
  Release();
}

TEST_F(ScrollBarTest, AThumbDraggedOffTheBarSnapsBackAndResumesWithinTenPixels) {
  // At position 0 the thumb covers 19 to 31, so 25 grips it 6 pixels from its left edge, and that
  // offset is kept during the drag.
  Press(25);
  EXPECT_EQ(bar.GetPointerState(), SkinnedScrollBar::kThumb);
  EXPECT_EQ(position.GetValue(), 0);
  Move(125);
  // The thumb's left edge at 125 - 6: 100 pixels into the track.
  const int dragged = 100 * 990 / 188;
  // 100 of the 188 pixels of travel, scaled to the highest position 990, gives 526.
  EXPECT_EQ(position.GetValue(), dragged);
  // The bar's last row is 18. Ten pixels beyond it still drag; the eleventh puts back the position
  // held at the press, without ending the drag.
  Move(125, 18 + 11);
  EXPECT_EQ(position.GetValue(), 0);
  Move(125, 18 + 10);
  EXPECT_EQ(position.GetValue(), dragged);
  Move(125, -10);
  EXPECT_EQ(position.GetValue(), dragged);
  Move(125, -11);
  EXPECT_EQ(position.GetValue(), 0);
  Move(400, 10);
  EXPECT_EQ(position.GetValue(), 0) << "past the bar's end is off the bar too";
  Release();
}

TEST_F(ScrollBarTest, WithoutARangeOrWithRangeEqualToPageAPressLeavesZero) {
  // Both ranges allow position 0 alone: there is no range at all, or 10 - 10 = 0.
  for (int r : {0, 10}) {
    range.SetValue(r);
    position.SetValue(0);
    Settle();
    for (int x : {5, 100, 232}) {
      Press(x);
      EXPECT_EQ(position.GetValue(), 0) << r << " at " << x;
      Release();
    }
  }
}

TEST_F(ScrollBarTest, TheRepeatTimerStepsEveryHundredMillisecondsWhileHeld) {
  Press(232);
  // The press steps at once; the three steps from here to 400 must come from the timer.
  EXPECT_EQ(position.GetValue(), 100);
  // Held, it steps on by its timer, however late a loaded machine delivers
  // the ticks: a timer that never ticks meets the program's time limit.
  while (position.GetValue() < 400) {
    DrainMessages();
    Sleep(10);
  }
  Release();
  const int released = position.GetValue();
  // About 300 ms of pumping, so that a timer left running would show itself by another step.
  for (int i = 0; i < 30; ++i) {
    DrainMessages();
    Sleep(10);
  }
  EXPECT_EQ(position.GetValue(), released);
}

TEST_F(ScrollBarTest, PartsAreDrawnFromTheirStateRows) {
  CQVScreenDC screen;
  CQVMemoryDC dc(screen, 240, 20);
  CQVBrush white(CQVColor(255, 255, 255));
  const RECT area{0, 0, 240, 20};
  // Cleared to white first, a colour no tile has, so a part left undrawn can be told from a drawn
  // one.
  auto paint = [&] {
    dc.FillRect(area, white);
    bar.Paint(nullptr, dc, area, area);
  };
  auto pixel = [&](int x) { return CQVColor(GetPixel(dc.GetHandle(), x, 10)); };
  paint();
  EXPECT_EQ(pixel(5), TileColor(ScrollSkin::kNormal, ScrollSkin::kStartButton));
  // The thumb covers 19 to 31 with end pieces one pixel wide, so 19 and 30 are its first and last
  // columns.
  EXPECT_EQ(pixel(19), TileColor(ScrollSkin::kNormal, ScrollSkin::kThumbStart));
  EXPECT_EQ(pixel(25), TileColor(ScrollSkin::kNormal, ScrollSkin::kThumbMiddle));
  EXPECT_EQ(pixel(30), TileColor(ScrollSkin::kNormal, ScrollSkin::kThumbEnd));
  EXPECT_EQ(pixel(100), TileColor(ScrollSkin::kNormal, ScrollSkin::kPageAfter));
  EXPECT_EQ(pixel(232), TileColor(ScrollSkin::kNormal, ScrollSkin::kEndButton));

  Press(100);
  paint();
  // The press has paged by 10, which moves the thumb about one pixel, so 150 is still in the held
  // zone. Parts not held keep their normal row.
  EXPECT_EQ(pixel(150), TileColor(ScrollSkin::kPressed, ScrollSkin::kPageAfter));
  EXPECT_EQ(pixel(5), TileColor(ScrollSkin::kNormal, ScrollSkin::kStartButton));
  Release();

  range.SetValue(0);
  Settle();
  paint();
  EXPECT_EQ(pixel(100), TileColor(ScrollSkin::kDisabled, ScrollSkin::kPageBefore)) << "the whole track";
  EXPECT_EQ(pixel(5), TileColor(ScrollSkin::kDisabled, ScrollSkin::kStartButton));

  SkinSpec twoStates;
  twoStates.states = 2;
  ASSERT_EQ(bar.SetSkin(false, MakeSkin(twoStates)), S_OK);
  paint();
  EXPECT_EQ(pixel(100), CQVColor(255, 255, 255)) << "disabled without a disabled row: nothing";
  // The failed call also drops the skin set before. The range is restored next so that the bar is
  // enabled again and the blank result can come from the missing skin alone.
  EXPECT_EQ(bar.SetSkin(false, nullptr), E_POINTER);
  range.SetValue(1000);
  Settle();
  paint();
  EXPECT_EQ(pixel(5), CQVColor(255, 255, 255)) << "without a skin nothing is drawn";
}

}  // namespace
