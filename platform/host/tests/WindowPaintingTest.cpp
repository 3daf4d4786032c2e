/*
 * Checks how a window full of windowless components is painted and how repaint requests become its
 * update region. The fixture shows a real window with five coloured widgets placed to overlap,
 * nest and stick out; tests then read pixels back, or compare the update rectangle and the
 * widgets' lists of drawn areas with values worked out from that layout. Widget rectangles are in
 * the parent's coordinates, so a position in the window is a sum along the parent chain. Tests
 * that read the update region validate the window first, since showing it can leave a repaint
 * pending.
 */
#include <gtest/gtest.h>

#include <thread>

#include "WindowingFixtures.h"
#include "windowing/WindowingServices.h"
#include "images/ImageStore.h"

namespace {

using hosttest::Log;
using hosttest::PaintedPixels;
using hosttest::TestWindow;
using hosttest::Widget;

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kYellow = RGB(255, 255, 0);

struct WindowPaintingTest : ::testing::Test {
  void SetUp() override {
    window = InterfacePtr<TestWindow>::Adopt(TestWindow::Create(&log));
    MakeObject(services);
    // back (red) holds inner (green) and a child reaching past its edge
    // (yellow); front (blue) overlaps back; hidden (yellow) is not shown.
    back = Widget::Add(window.Get(), "back", {10, 10, 110, 60}, &log);
    // Back covers 10..110 by 10..60 in the window, so inner lands at 15..35 both ways, and
    // overhang at 90..140 by 50..90, of which only 90..110 by 50..60 lies inside back.
    inner = Widget::Add(back, "inner", {5, 5, 25, 25}, &log);
    overhang = Widget::Add(back, "overhang", {80, 40, 130, 80}, &log);
    front = Widget::Add(window.Get(), "front", {100, 10, 150, 60}, &log);
    hidden = Widget::Add(window.Get(), "hidden", {160, 10, 190, 60}, &log);
    back->colour = kRed;
    inner->colour = kGreen;
    overhang->colour = kYellow;
    front->colour = kBlue;
    hidden->colour = kYellow;
    hidden->SetVisible(FALSE);
    // Only a window on screen collects repaint requests.
    ShowWindow(window->Window(), SW_SHOWNOACTIVATE);
  }
  void TearDown() override { window->RemoveAll(); }

  // Declared before the window, and so destroyed after it, because the window and its widgets were
  // given a pointer to it.
  Log log;
  InterfacePtr<TestWindow> window;
  InterfacePtr<WindowingServices> services;
  Widget* back = nullptr;
  Widget* inner = nullptr;
  Widget* overhang = nullptr;
  Widget* front = nullptr;
  Widget* hidden = nullptr;
};

TEST_F(WindowPaintingTest, PaintsParentsFirstLaterSiblingsOnTopInsideTheirParents) {
  struct Case {
    POINT point;
    COLORREF expected;
    const char* why;
  };
  const COLORREF face = GetSysColor(COLOR_3DFACE);
  const Case cases[] = {
      {{5, 5}, face, "the window's own background"},
      {{12, 12}, kRed, "a parent"},
      {{20, 20}, kGreen, "its child on top of it"},
      {{105, 20}, kBlue, "a later sibling on top of an earlier one"},
      {{105, 55}, kBlue, "the later sibling over the earlier one's child"},
      {{95, 55}, kYellow, "a child inside its parent"},
      {{120, 70}, face, "a child cut at its parent's edge"},
      {{170, 20}, face, "a hidden component"},
  };
  std::vector<POINT> points;
  for (const Case& c : cases) points.push_back(c.point);
  const std::vector<COLORREF> pixels = PaintedPixels(window->Window(), points);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(pixels[i], cases[i].expected) << cases[i].why;
  }
  EXPECT_TRUE(hidden->drawn.empty());
}

TEST_F(WindowPaintingTest, InvalidateMarksTheComponentsPlaceAndPaintingDrawsOnlyWhatMeetsIt) {
  ValidateRect(window->Window(), nullptr);
  ASSERT_EQ(services->Invalidate(inner->Unknown(), 0), S_OK);
  RECT update{};
  ASSERT_TRUE(GetUpdateRect(window->Window(), &update, FALSE));
  // Inner starts 5 inside back, which starts at 10, so its left is 15; its right is 10 + 25 = 35.
  EXPECT_EQ(update.left, 15);
  EXPECT_EQ(update.top, 15);
  EXPECT_EQ(update.right, 35);
  EXPECT_EQ(update.bottom, 35);

  back->drawn.clear();
  inner->drawn.clear();
  front->drawn.clear();
  UpdateWindow(window->Window());
  ASSERT_EQ(inner->drawn.size(), 1u);
  // Drawn areas are in the widget's own coordinates: the update 15..35 is 0..20 for inner, and
  // 5..25 for back, which starts at 10.
  EXPECT_EQ(inner->drawn[0].left, 0);
  EXPECT_EQ(inner->drawn[0].right, 20);
  ASSERT_EQ(back->drawn.size(), 1u);
  EXPECT_EQ(back->drawn[0].left, 5);  // the part of back under the update
  EXPECT_EQ(back->drawn[0].bottom, 25);
  EXPECT_TRUE(front->drawn.empty());

  // Validate withdraws the repaint.
  services->Invalidate(front->Unknown(), 0);
  services->Validate(front->Unknown(), 0);
  EXPECT_FALSE(GetUpdateRect(window->Window(), &update, FALSE));
}

// The back buffer is kept from paint to paint: a window painted again after
// its client changed size is painted whole at the new size.
TEST_F(WindowPaintingTest, AWindowPaintedAgainAfterItsSizeChangedIsPaintedWhole) {
  Widget* outside = Widget::Add(window.Get(), "outside", {220, 120, 260, 160}, &log);
  outside->colour = kGreen;
  const COLORREF face = GetSysColor(COLOR_3DFACE);
  const std::vector<POINT> points{{12, 12}, {105, 20}, {240, 140}, {290, 190}};
  EXPECT_EQ(PaintedPixels(window->Window(), points)[0], kRed);
  RECT frame{};
  GetWindowRect(window->Window(), &frame);
  // Growth is counted from the frame measured above, not from the current one: resize(-50) after
  // resize(100) leaves the window 150 smaller than it was just before.
  const auto resize = [&](long grow) {
    SetWindowPos(window->Window(), nullptr, 0, 0, frame.right - frame.left + grow, frame.bottom - frame.top + grow,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  resize(100);
  EXPECT_EQ(PaintedPixels(window->Window(), points), (std::vector<COLORREF>{kRed, kBlue, kGreen, face}));
  resize(-50);
  EXPECT_EQ(PaintedPixels(window->Window(), {{12, 12}, {105, 20}}), (std::vector<COLORREF>{kRed, kBlue}));
}

TEST_F(WindowPaintingTest, RepaintRequestsForComponentsOutsideAnyWindowAreHarmless) {
  Log none;
  // A container without a parent has no window above it; the requests still answer S_OK, as
  // Invalidate does for null.
  auto* loose = testsupport::FakeContainer::Create();
  EXPECT_EQ(services->Invalidate(loose->AsUnknown(), 0), S_OK);
  EXPECT_EQ(services->Validate(loose->AsUnknown(), 0), S_OK);
  EXPECT_EQ(services->Invalidate(nullptr, 0), S_OK);
  loose->Release();
}

TEST_F(WindowPaintingTest, RepaintRequestsComeFromAnyThread) {
  ValidateRect(window->Window(), nullptr);
  HRESULT result = E_FAIL;
  // This thread waits in join without handling messages, so an Invalidate that sent the window a
  // message and waited for the answer would never return.
  std::thread worker([&] { result = services->Invalidate(front->Unknown(), 0); });
  worker.join();
  EXPECT_EQ(result, S_OK);
  RECT update{};
  ASSERT_TRUE(GetUpdateRect(window->Window(), &update, FALSE));
  EXPECT_EQ(update.left, 100);
  EXPECT_EQ(update.right, 150);
}

}  // namespace

namespace {

TEST_F(WindowPaintingTest, ABackgroundRegionCutsTheKeyColourOutOfTheWindow) {
  long image = -1;
  ASSERT_EQ(services->CreateSolidImage(20, 10, RGB(1, 2, 3), &image), S_OK);
  ImagePixels pixels{};
  ImageStore::Instance().Lock(image, &pixels);
  // Makes column 15 magenta in all ten rows. The stride is applied before the cast to 32-bit
  // pixels, the index after it.
  for (long y = 0; y < 10; ++y) reinterpret_cast<std::uint32_t*>(pixels.pixels + y * pixels.stride)[15] = 0x00FF00FF;
  ImageStore::Instance().Unlock(image);

  ASSERT_EQ(services->SetBackgroundRegion(window->Unknown(), image, {20, 10}), S_OK);
  // GetWindowRgn copies into a region that must already exist, hence the empty one; the copy stays
  // the test's to delete.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(window->Window(), region), ERROR);
  EXPECT_TRUE(PtInRegion(region, 3, 3));
  EXPECT_FALSE(PtInRegion(region, 15, 3));  // the magenta column
  EXPECT_TRUE(PtInRegion(region, 17, 9));
  EXPECT_FALSE(PtInRegion(region, 25, 3));  // beyond the image
  DeleteObject(region);

  ASSERT_EQ(services->SetBackgroundRegion(window->Unknown(), -1, {0, 0}), S_OK);
  // The image is freed only after this call, so the refusal comes from inner having no window of
  // its own and not from a stale image number.
  EXPECT_EQ(services->SetBackgroundRegion(inner->Unknown(), image, {20, 10}), E_INVALIDARG);  // windowless
  ImageStore::Instance().Free(image);
}

}  // namespace
