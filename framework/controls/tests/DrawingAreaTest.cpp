/*
 * Configures a drawing area and a drag handle from attribute lists, drives them through direct
 * calls and mouse events, and compares what listeners and the drawing log recorded. A fresh
 * control and fresh listeners are made per test, so the expected logs hold only that test's calls.
 * The order inside a log matters, as whole sequences are compared.
 */
#include <gtest/gtest.h>

#include "SelfDrawnFixture.h"
#include "ValueControlFakes.h"
#include "controls/panels/DragHandle.h"
#include "controls/panels/DrawingArea.h"

namespace {

using namespace selfdrawn;
using testsupport::FakeRef;
using testsupport::MakeFake;
using valuefakes::ValueEventLog;

using Events = std::vector<std::string>;

TEST_F(SelfDrawnTest, ADrawingAreaTellsANewListenerAloneItsSizeAndEveryListenerAResize) {
  Made<DrawingArea> area;
  ASSERT_EQ(Configure(area, "drawingarea", {{"width", "40"}, {"height", "30"}, {"bgcolor", "#102030"}}), S_OK);
  auto first = MakeFake<ValueEventLog>();
  auto second = MakeFake<ValueEventLog>();
  area->AddListener(first);
  area->AddListener(second);
  EXPECT_EQ(first->events, Events{"sized"});
  EXPECT_EQ(second->events, Events{"sized"});
  area->SetSize(SIZE{50, 30});
  EXPECT_EQ(first->events, (Events{"sized", "sized"}));
  EXPECT_EQ(second->events, (Events{"sized", "sized"}));

  // The background first, then every listener paints in order.
  EXPECT_EQ(Draw(area.unknown()), Events{"fill 0,0,50,30 302010"});
  EXPECT_EQ(first->events.back(), "paint 0,0,50,30");
  EXPECT_EQ(second->events.back(), "paint 0,0,50,30");
  // A value above 0xFFFFFF is accepted but means no background: the next draw logs no fill.
  EXPECT_EQ(area->SetBackgroundColor(0x1000000), S_OK);
  EXPECT_EQ(Draw(area.unknown()), Events{});
  EXPECT_EQ(area->SetOption(0), S_OK);
  EXPECT_FALSE(area->OptionSet());
}

TEST_F(SelfDrawnTest, ADrawingAreaTilesItsBackgroundImage) {
  Made<DrawingArea> area;
  ASSERT_EQ(Configure(area, "drawingarea", {{"width", "100"}, {"height", "50"}, {"background", "picture"}}), S_OK);
  // A single image call covers the whole 100 x 50 area, and no fill goes before it.
  EXPECT_EQ(Draw(area.unknown()), Events{"image 32 0,0,100,50 3"});
}

TEST_F(SelfDrawnTest, ADragHandleReportsADragFromItsStartUntilTheRelease) {
  Made<DragHandle> handle;
  ASSERT_EQ(Configure(handle, "draghandle", {{"enabledimg", "up"}}), S_OK);
  auto log = MakeFake<ValueEventLog>();
  handle->AddListener(log);

  // Neither a right press nor a left double-click may start a drag, so the move that follows must
  // log nothing.
  const MouseEvent refused[] = {{1, 1, kMouseRight}, {1, 1, kMouseLeft | kMouseDoubleClick}};
  for (const MouseEvent& press : refused) EXPECT_EQ(handle->OnButtonDown(&press), E_FAIL);
  const MouseEvent idle{9, 9, 0};
  handle->OnMouseMove(&idle);
  EXPECT_EQ(log->events, Events{});

  const MouseEvent press{3, 4, kMouseLeft};
  const MouseEvent outside{-20, 40, kMouseLeft};
  const MouseEvent release{12, 2, kMouseLeft};
  handle->OnButtonDown(&press);
  handle->OnMouseMove(&outside);
  handle->OnButtonUp(&release);
  handle->OnMouseMove(&idle);
  // The middle entry gives the pointer and its distance from the press: -20 - 3 = -23 and 40 - 4 =
  // 36. The release reports only its position, and the idle move after it adds nothing.
  EXPECT_EQ(log->events, (Events{"drag start 3,4", "drag -20,40 by -23,36", "drag end 12,2"}));
  EXPECT_EQ(Reports(), std::vector<std::string>{});
  // Tab passes it by.
  EXPECT_FALSE(handle->IsFocusable());
  EXPECT_EQ(handle->TakeFocus(), E_FAIL);
}

TEST_F(SelfDrawnTest, ADragHandleWithoutItsImageFails) {
  Made<DragHandle> handle;
  // The enabled image is required: without it Configure fails and leaves exactly one report.
  EXPECT_EQ(Configure(handle, "draghandle", {}), E_FAIL);
  EXPECT_EQ(Reports().size(), 1u);
}

}  // namespace
