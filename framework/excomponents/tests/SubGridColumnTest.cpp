/*
 * Drives a subgrid column inside a grid with mouse presses, mouse moves and direct calls, and
 * checks what gets selected, activated, hit, shortened or reported. A test first calls Make, which
 * builds the grid from layout text, fetches the first subcolumn and hooks up two event counters.
 * Mouse input goes into the subcolumn, while the selection is read back from the grid. Rows are 10
 * pixels high and start at y 0, so an expected row number is y / 10.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostedLayout.h"
#include "excomponents/grid/GridEventFaces.h"
#include "interfaces/Component.h"
#include "interfaces/GridFamily.h"
#include "interfaces/ListItems.h"
#include "support/GeneratedRecordSource.h"
#include "support/GridXml.h"
#include "support/SelectionCount.h"

using gridtest::Mouse;

namespace {

// Logs "entered <row>" and "left <row>" as the mouse crosses rows.
class HoverLog final : public MultiInterfaceObject<IRowHoverListener> {
 public:
  // Kept in call order, so comparing the whole list also catches a repeated or misplaced notice.
  std::vector<std::string> seen;
  HRESULT STDMETHODCALLTYPE RowEntered(IUnknown*, long row) override {
    seen.push_back("entered " + std::to_string(row));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RowLeft(IUnknown*, long row) override {
    seen.push_back("left " + std::to_string(row));
    return S_OK;
  }
};

class SubGridColumnTest : public gridtest::HostedLayout {
 protected:
  // A grid of one column, width 200, height 100 (ten rows of 10 pixels).
  void Make(const std::string& gridAttributes, int rows) {
    // The rows are static entries in the layout text; 0 leaves the grid without any, ready for a
    // data source.
    grid_ = Build(gridtest::Grid("width=\"200\" height=\"100\" " + gridAttributes, gridtest::Column(180), rows));
    ASSERT_TRUE(grid_.IsSet());
    InterfacePtr<IGridColumn> column;
    ASSERT_EQ(FaceOf<IGrid>(grid_.Get())->GetColumn(0, column.Receive()), S_OK);
    ASSERT_EQ(column->GetSubColumn(0, sub_.Receive()), S_OK);
    // Both counters belong to the fixture, so a test that calls Make twice goes on counting in the
    // same objects.
    FaceOf<IEventSource>(sub_.Get())->AddListener(events_);
    FaceOf<IEventSource>(grid_.Get())->AddListener(gridEvents_);
  }
  HRESULT Click(long row, ULONG flags = kMouseLeft) {
    // The y is the middle of the row: row 5 gives 55. A row past the last one still lands inside
    // the grid while y stays under 100.
    MouseEvent press = Mouse(10, row * 10 + 5, flags);
    return FaceOf<IMouseInput>(sub_.Get())->OnButtonDown(&press);
  }
  std::vector<long> Selected() {
    long rows[64];
    // Goes in as the room in the array and comes back as the number of selected rows.
    long count = 64;
    EXPECT_EQ(FaceOf<IListControl>(grid_.Get())->GetSelectedItems(rows, &count), S_OK);
    std::vector<long> sorted(rows, rows + count);
    // Tests compare which rows are selected, not the order in which the grid lists them.
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }

  InterfacePtr<IUnknown> grid_;
  InterfacePtr<ISubGridColumn> sub_;
  testsupport::FakeRef<SelectionCount> events_ = testsupport::MakeFake<SelectionCount>();
  // Clicks select through the grid, which tells its listeners once a click.
  testsupport::FakeRef<SelectionCount> gridEvents_ = testsupport::MakeFake<SelectionCount>();
};

TEST_F(SubGridColumnTest, AShiftClickSelectsTheRangeFromTheAnchorWhichStays) {
  Make("selecttype=\"multiline\"", 10);
  Click(5);
  // Row 5 stays the anchor, so the next Shift click on 7 gives 5 to 7 and drops 2 to 4. The Ctrl
  // clicks then toggle single rows: 3 joins, 6 leaves.
  Click(2, kMouseLeft | kMouseShift);
  EXPECT_EQ(Selected(), (std::vector<long>{2, 3, 4, 5}));
  Click(7, kMouseLeft | kMouseShift);
  EXPECT_EQ(Selected(), (std::vector<long>{5, 6, 7}));
  Click(3, kMouseLeft | kMouseCtrl);
  EXPECT_EQ(Selected(), (std::vector<long>{3, 5, 6, 7}));
  Click(6, kMouseLeft | kMouseCtrl);
  EXPECT_EQ(Selected(), (std::vector<long>{3, 5, 7}));
}

TEST_F(SubGridColumnTest, AClickBelowTheLastRowClearsUnlessTheSelectionIsMaintained) {
  for (const bool maintain : {false, true}) {
    Make(std::string("selecttype=\"singleline\" maintainselection=\"") + (maintain ? "true" : "false") + "\"", 3);
    Click(1);
    // Three rows end at y 30 and this click is at y 65, inside the grid but over no row.
    Click(6);
    EXPECT_EQ(Selected().size(), maintain ? 1u : 0u) << maintain;
  }
}

TEST_F(SubGridColumnTest, APlainClickOnASelectedRowDeselectsItOnlyWhenAsked) {
  for (const bool deselect : {true, false}) {
    Make(std::string("selecttype=\"singleline\" deselectifselected=\"") + (deselect ? "true" : "false") + "\"", 3);
    Click(1);
    // Drops the first click's event and those of an earlier pass. The second click must then count
    // exactly one change, even when row 1 simply stays selected.
    gridEvents_->changes = 0;
    Click(1);
    EXPECT_EQ(Selected(), deselect ? std::vector<long>{} : std::vector<long>{1}) << deselect;
    EXPECT_EQ(gridEvents_->changes, 1) << deselect;
  }
}

TEST_F(SubGridColumnTest, ADoubleClickActivatesTheRowAndARightClickIsNotTaken) {
  Make("selecttype=\"singleline\"", 3);
  // The double click answers E_FAIL although it reports row 2 to the subcolumn's listener. It
  // selects nothing either, as the last check shows.
  EXPECT_EQ(Click(2, kMouseLeft | kMouseDoubleClick), E_FAIL);
  EXPECT_EQ(events_->activated, (std::vector<long>{2}));
  EXPECT_EQ(Click(1, kMouseRight), E_FAIL);
  EXPECT_TRUE(Selected().empty());
}

TEST_F(SubGridColumnTest, BoundRowsHaveCellsOnlyInTheWindow) {
  Make("selecttype=\"singleline\"", 0);
  auto source = testsupport::MakeFake<GeneratedRecordSource>();
  // The source has no site, so it only logs the requested ranges and hands no row to a view.
  source->rows = 100;
  ASSERT_EQ(FaceOf<IGridDataBinding>(grid_.Get())->SetDataSource(source.Get()), S_OK);
  // With ten rows in view, scrolling to row 10 puts rows 10 to 19 in the window. Row 5 exists but
  // has no cell there, hence E_FAIL; 100 and -1 are no rows at all, hence E_INVALIDARG.
  long row = 10;
  ASSERT_EQ(FaceOf<IGridElement>(grid_.Get())->ScrollToRow(&row), S_OK);
  EXPECT_EQ(row, 10);
  InterfacePtr<IUnknown> cell;
  EXPECT_EQ(sub_->GetCell(5, cell.Receive()), E_FAIL);
  EXPECT_EQ(sub_->GetCell(12, cell.Receive()), S_OK);
  // A borrowed copy of the pointer, used only to pass in an out that is not null.
  IUnknown* held = cell.Get();
  EXPECT_EQ(sub_->GetCell(13, &held), E_INVALIDARG);  // the out must be empty
  cell.Release();
  EXPECT_EQ(sub_->GetCell(100, cell.Receive()), E_INVALIDARG);
  EXPECT_EQ(sub_->GetCell(-1, cell.Receive()), E_INVALIDARG);
  long cellRow = -1;
  long index = -1;
  ASSERT_EQ(sub_->GetCell(12, cell.Receive()), S_OK);
  EXPECT_EQ(sub_->GetCellRow(cell.Get(), &cellRow, &index), S_OK);
  EXPECT_EQ(cellRow, 12);
  EXPECT_EQ(index, 0);
}

TEST_F(SubGridColumnTest, AHalfVisibleRowIsShortenedAndGetsItsHeightBack) {
  Make("", 4);
  const auto gridComponent = FaceOf<IOstrelComponent>(grid_.Get());
  gridComponent->SetSize({200, 25});
  const auto heightOf = [&](long row) {
    InterfacePtr<IComponentContainer> cells;
    InterfacePtr<IUnknown> cell;
    // Stays zero when the row or its cell cannot be had, so a missing cell reads as height 0.
    SIZE size{};
    if (SUCCEEDED(FaceOf<IGrid>(grid_.Get())->GetRow(row, cells.Receive())) && SUCCEEDED(cells->GetFirst(cell.Receive()))) {
      FaceOf<IOstrelComponent>(cell.Get())->GetSize(&size);
    }
    return size.cy;
  };
  EXPECT_EQ(heightOf(1), 10);
  // Rows 0 and 1 use 20 of the 25 pixels, which leaves 5 for row 2. At height 40 all four rows fit
  // and it is 10 again.
  EXPECT_EQ(heightOf(2), 5);
  gridComponent->SetSize({200, 40});
  EXPECT_EQ(heightOf(2), 10);
}

TEST_F(SubGridColumnTest, TheHitTestTakesColumnPointsBelowTheHeader) {
  Make("", 4);
  POINT point{10, 25};
  long row = -1;
  EXPECT_EQ(sub_->HitTest(&point, &row), S_OK);
  EXPECT_EQ(row, 2);
  // The left edge x 0 is already outside, while 199 is still inside. The point at y 95 counts
  // although the four rows end at 40: the area of the column decides, not its filled rows.
  const struct {
    POINT point;
    HRESULT result;
  } cases[] = {{{0, 5}, E_FAIL}, {{200, 5}, E_FAIL}, {{10, -1}, E_FAIL}, {{10, 105}, E_FAIL}, {{199, 95}, S_OK}};
  for (const auto& c : cases) {
    POINT p = c.point;
    EXPECT_EQ(sub_->HitTest(&p, &row), c.result) << c.point.x << "," << c.point.y;
  }
  EXPECT_EQ(sub_->HitTest(&point, nullptr), E_INVALIDARG);
}

}  // namespace

// Moving within a row tells nothing; crossing into another row tells the
// old one left first; below the last row (in the window but over no row) and
// on leaving, only the left row.
TEST_F(SubGridColumnTest, TheRowUnderTheMouseIsToldOnceAsItChanges) {
  Make("", 3);
  testsupport::FakeRef<HoverLog> hover = testsupport::MakeFake<HoverLog>();
  FaceOf<IEventSource>(sub_.Get())->AddListener(hover);
  const auto mouse = FaceOf<IMouseInput>(sub_.Get());
  // 15 and 18 both lie in row 1, 25 in row 2, and 55 is below the three rows, which end at 30. The
  // second leave further down finds no row to report.
  for (LONG y : {15, 18, 25, 55}) {
    MouseEvent move = Mouse(10, y, 0);
    EXPECT_EQ(mouse->OnMouseMove(&move), S_OK);
  }
  MouseEvent back = Mouse(10, 5, 0);
  mouse->OnMouseMove(&back);
  mouse->OnMouseLeave(&back);
  mouse->OnMouseLeave(&back);
  EXPECT_EQ(hover->seen, (std::vector<std::string>{"entered 1", "left 1", "entered 2", "left 2", "entered 0", "left 0"}));
}
