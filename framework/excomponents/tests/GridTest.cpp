/*
 * Drives a whole grid through keyboard, mouse, scrolling, data binding and rows made in code, and
 * checks its selection, first visible row, cell texts, events and column widths. Make builds the
 * XML, finds the grid in it and attaches the event counter, so it has to run before the fixture's
 * other helpers. The expectations rest on rows 10 pixels high: a grid of height 100 shows ten of
 * them. Bound grids take their rows from a generated source that records each request, which lets
 * a test see what the grid fetched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostedLayout.h"
#include "interfaces/Layout.h"
#include "interfaces/Component.h"
#include "core/attributes/XmlElementBuilding.h"
#include "interfaces/ControlState.h"
#include "excomponents/grid/Grid.h"
#include "excomponents/grid/GridEventFaces.h"
#include "interfaces/GridFamily.h"
#include "interfaces/ListItems.h"
#include "interfaces/Plugin.h"
#include "interfaces/VisualComponentFaces.h"
#include "support/ComponentText.h"
#include "support/DrawLog.h"
#include "support/GeneratedRecordSource.h"
#include "support/GridXml.h"
#include "support/SelectionCount.h"

using gridtest::Key;
using gridtest::Mouse;

namespace {

class GridTest : public gridtest::HostedLayout {
 protected:
  // The built root is either the grid itself or a scrolling area around it; in the second case the
  // grid is found by its id "g". A failed ASSERT here leaves only Make, not the calling test.
  // Calling Make again replaces root_ and grid_, but events_ stays the same and keeps its earlier
  // counts.
  void Make(const std::string& xml) {
    root_ = Build(xml);
    ASSERT_TRUE(root_.IsSet());
    grid_ = FaceOf<IGrid>(root_.Get()).IsSet() ? root_ : FindById(root_.Get(), "g");
    ASSERT_TRUE(FaceOf<IGrid>(grid_.Get()).IsSet());
    FaceOf<IEventSource>(grid_.Get())->AddListener(events_);
  }
  // The grid answers E_FAIL even for keys that move the selection, so the result says nothing
  // about the effect; tests look at the selection or the first visible row instead.
  void Press(ULONG code, ULONG modifiers = 0) {
    KeyEvent key = Key(code, modifiers);
    EXPECT_EQ(FaceOf<IKeyboardInput>(grid_.Get())->OnKeyPress(&key), E_FAIL);
  }
  std::vector<long> Selected() {
    long rows[64];
    // The count goes in as the capacity of the array and comes back as the number of rows written,
    // so this helper serves at most 64 selected rows. Sorting afterwards frees the tests from the
    // order in which the grid lists them.
    long count = 64;
    EXPECT_EQ(List()->GetSelectedItems(rows, &count), S_OK);
    std::vector<long> sorted(rows, rows + count);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }
  InterfacePtr<IListControl> List() { return FaceOf<IListControl>(grid_.Get()); }
  InterfacePtr<IGridElement> Rows() { return FaceOf<IGridElement>(grid_.Get()); }
  long FirstVisible() { return Rows()->GetFirstVisibleRow(); }
  // The texts of the first column's cells on screen, top first.
  std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    InterfacePtr<IGridColumn> column;
    InterfacePtr<ISubGridColumn> sub;
    if (FAILED(FaceOf<IGrid>(grid_.Get())->GetColumn(0, column.Receive())) ||
        FAILED(column->GetSubColumn(0, sub.Receive()))) {
      return texts;
    }
    const auto cells = FaceOf<IComponentContainer>(sub.Get());
    for (long i = 0; i < cells->GetCount(); ++i) {
      InterfacePtr<IUnknown> cell;
      // A cell can exist without being shown, so hidden ones are skipped; otherwise texts of rows
      // no longer on screen could slip into the result.
      if (SUCCEEDED(cells->GetAt(i, cell.Receive())) && FaceOf<IOstrelComponent>(cell.Get())->IsVisible()) {
        texts.push_back(gridtest::TextOf(cell.Get()));
      }
    }
    return texts;
  }
  // The scroll bar beside the grid ScrolledGrid makes.
  InterfacePtr<IValueControl> VerticalBar() {
    const auto children = FaceOf<IComponentContainer>(root_.Get());
    for (long i = 0; children.IsSet() && i < children->GetCount(); ++i) {
      InterfacePtr<IUnknown> child;
      // The bar is recognised by its value face rather than by an id, and the first child that has
      // one wins. A root that is no container, or has no such child, gives an unset pointer.
      if (SUCCEEDED(children->GetAt(i, child.Receive())) && FaceOf<IValueControl>(child.Get()).IsSet()) {
        return FaceOf<IValueControl>(child.Get());
      }
    }
    return {};
  }
  // A column that cannot be fetched reads as width 0.
  long ColumnWidth(long index) {
    InterfacePtr<IGridColumn> column;
    SIZE size{};
    if (SUCCEEDED(FaceOf<IGrid>(grid_.Get())->GetColumn(index, column.Receive()))) {
      FaceOf<IOstrelComponent>(column.Get())->GetSize(&size);
    }
    return size.cx;
  }
  // The result is handed back because it tells whether the press was taken, for instance as the
  // start of a column drag.
  HRESULT MouseDown(LONG x, LONG y, ULONG flags = kMouseLeft) {
    MouseEvent event = Mouse(x, y, flags);
    return FaceOf<IMouseInput>(grid_.Get())->OnButtonDown(&event);
  }
  // Moves carry no button flag, so a drag has to live on from the press itself until MouseUp.
  void MouseMove(LONG x, LONG y) {
    MouseEvent event = Mouse(x, y, 0);
    FaceOf<IMouseInput>(grid_.Get())->OnMouseMove(&event);
  }
  void MouseUp(LONG x, LONG y) {
    MouseEvent event = Mouse(x, y);
    FaceOf<IMouseInput>(grid_.Get())->OnButtonUp(&event);
  }

  InterfacePtr<IUnknown> root_;
  InterfacePtr<IUnknown> grid_;
  testsupport::FakeRef<SelectionCount> events_ = testsupport::MakeFake<SelectionCount>();
};

// The area is 216 wide and the grid 200, which leaves 16 pixels for the bar beside it. With 0 rows
// the grid starts empty, ready to be bound to a source.
std::string ScrolledGrid(int height, int rows) {
  return R"(<o:scrollablearea left="0" top="0" width="216" height=")" + std::to_string(height) + R"(">)" +
         std::string(gridtest::kVerticalBar) +
         gridtest::Grid("width=\"200\" height=\"" + std::to_string(height) + "\" selecttype=\"multiline\"",
                        gridtest::Column(180), rows) +
         "</o:scrollablearea>";
}

TEST_F(GridTest, ShiftArrowsExtendAndShrinkTheSelectionAroundTheAnchor) {
  Make(gridtest::Grid(R"(width="200" height="100" selecttype="multiline")", gridtest::Column(180), 10));
  // Selecting row 3 in code also sets the anchor from which the shifted arrows extend.
  ASSERT_EQ(List()->SetItemSelected(3, TRUE), S_OK);
  Press(kKeyDown, kModifierShift);
  Press(kKeyDown, kModifierShift);
  EXPECT_EQ(Selected(), (std::vector<long>{3, 4, 5}));
  Press(kKeyUp, kModifierShift);
  EXPECT_EQ(Selected(), (std::vector<long>{3, 4}));
  // The anchor stayed on 3: going up past it extends upwards.
  Press(kKeyUp, kModifierShift);
  Press(kKeyUp, kModifierShift);
  EXPECT_EQ(Selected(), (std::vector<long>{2, 3}));
  // A plain arrow starts from the moving end, not from the anchor: the end is at 2, so Down lands
  // on 3 and drops the rest. Counting from the anchor at 3 would have given 4.
  Press(kKeyDown);
  EXPECT_EQ(Selected(), (std::vector<long>{3}));
}

TEST_F(GridTest, TheArrowsStopAtTheEndsWithoutAnEvent) {
  Make(gridtest::Grid(R"(width="200" height="100" selecttype="multiline")", gridtest::Column(180), 5));
  const struct {
    long row;
    ULONG key;
  } cases[] = {{0, kKeyUp}, {4, kKeyDown}};
  for (const auto& c : cases) {
    List()->ClearAllSelected();
    ASSERT_EQ(List()->SetItemSelected(c.row, TRUE), S_OK);
    // Clearing and selecting above may raise events of their own, so the count starts again here
    // and covers the two key presses alone.
    events_->changes = 0;
    Press(c.key);
    Press(c.key, kModifierShift);
    EXPECT_EQ(events_->changes, 0) << c.row;
    EXPECT_EQ(Selected(), std::vector<long>{c.row});
  }
  Press(kKeyHome);
  EXPECT_EQ(Selected(), std::vector<long>{0});
  Press(kKeyEnd);
  EXPECT_EQ(Selected(), std::vector<long>{4});
}

// With no rows there is neither a first nor a last one to go to; the keys must leave the selection
// empty and raise no change event.
TEST_F(GridTest, HomeOnAnEmptyGridSelectsNothing) {
  Make(gridtest::Grid(R"(width="200" height="100" selecttype="multiline")", gridtest::Column(180), 0));
  Press(kKeyHome);
  Press(kKeyDown);
  Press(kKeyEnd);
  EXPECT_EQ(List()->GetSelectedCount(), 0);
  EXPECT_EQ(events_->changes, 0);
}

TEST_F(GridTest, RowColoursKeepTheFirstTenThatParse) {
  const struct {
    const char* colours;
    // The log prints a colour with blue first, so #000001 appears as 010000. Of the twelve colours
    // in the first case ten are kept, and the eleventh row starts over with the first. In the
    // second case "bogus" takes no place in the cycle, so two colours alternate.
    std::vector<std::string> bands;  // the fill colours of the first rows
  } cases[] = {
      {"#000001,#000002,#000003,#000004,#000005,#000006,#000007,#000008,#000009,#00000A,#00000B,#00000C",
       {"010000", "020000", "030000", "040000", "050000", "060000", "070000", "080000", "090000", "0a0000",
        "010000", "020000"}},
      {"#000001,bogus,rgb(0,0,3)", {"010000", "030000", "010000", "030000"}},
  };
  for (const auto& c : cases) {
    // The grid has no rows: the bands are painted over its whole height, and 120 pixels give the
    // twelve that the first case compares.
    Make(gridtest::Grid(std::string(R"(width="200" height="120" rowcolors=")") + c.colours + "\"",
                        gridtest::Column(180), 0));
    auto log = testsupport::MakeFake<DrawLog>();
    const RECT all{0, 0, 200, 120};
    FaceOf<IVisualComponent>(grid_.Get())->Draw(log.Get(), &all);
    std::vector<std::string> bands;
    for (const std::string& call : log->calls) {
      // Only fills that begin at the left edge count as bands, and the last six characters of a
      // call are its colour. Collecting stops at the expected number, while too few bands still
      // fail the comparison.
      if (call.rfind("fill 0,", 0) == 0 && bands.size() < c.bands.size()) bands.push_back(call.substr(call.size() - 6));
    }
    EXPECT_EQ(bands, c.bands) << c.colours;
  }
}

TEST_F(GridTest, SelectingTheRowJustBelowTheWindowScrollsByTwo) {
  Make(ScrolledGrid(100, 30));
  ASSERT_EQ(FirstVisible(), 0);
  ASSERT_EQ(List()->SetItemSelected(10, TRUE), S_OK);
  // Rows 0 to 9 were showing. Starting at row 1 would be enough to show row 10, but the grid goes
  // one further and starts at 2.
  EXPECT_EQ(FirstVisible(), 2);
  ASSERT_EQ(List()->SetItemSelected(0, TRUE), S_OK);
  EXPECT_EQ(FirstVisible(), 0);
  // Thirty rows end at index 29, so 30 is the first index to be refused.
  EXPECT_EQ(List()->SetItemSelected(30, TRUE), E_INVALIDARG);
}

// A grid scrolled down whose rows are then cut below its first visible row
// shows the rows that are left, from the top when they all fit, else down
// to the last one, with a scroll bar and without one.
TEST_F(GridTest, RowsCutUnderAScrolledGridShowWhatIsLeft) {
  const struct {
    bool bar;
    long left;
    // Ten rows fit, so the first visible row is what remains minus ten, and never below zero: 12
    // rows give 2, while 5 or none give 0.
    long first;
  } cases[] = {{false, 12, 2}, {false, 5, 0}, {false, 0, 0}, {true, 12, 2}, {true, 5, 0}, {true, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bar ? "bar, " : "no bar, ") + std::to_string(c.left) + " rows left");
    Make(c.bar ? ScrolledGrid(100, 30) : gridtest::Grid(R"(width="200" height="100")", gridtest::Column(180), 30));
    long row = 15;
    ASSERT_EQ(Rows()->ScrollToRow(&row), S_OK);
    ASSERT_EQ(FirstVisible(), 15);
    if (c.left == 0) {
      ASSERT_EQ(Rows()->RemoveAllRows(), S_OK);
    }
    // Rows go from the last one upwards, so the index passed is always that of the current last
    // row. After RemoveAllRows the loop starts at -1 and does nothing.
    for (long last = Rows()->GetRowCount() - 1; last >= c.left; --last) ASSERT_EQ(Rows()->RemoveRow(last), S_OK);
    EXPECT_EQ(FirstVisible(), c.first);
    std::vector<std::string> expected;
    // The window ends at the last remaining row or after ten rows, whichever comes first: with 12
    // left it runs from r2c0 to r11c0.
    for (long shown = c.first; shown < std::min(c.left, c.first + 10); ++shown) {
      expected.push_back("r" + std::to_string(shown) + "c0");
    }
    EXPECT_EQ(ShownTexts(), expected);
    if (c.bar) {
      const auto bar = VerticalBar();
      ASSERT_TRUE(bar.IsSet());
      double low = -1;
      double high = -1;
      ASSERT_EQ(bar->GetRange(&low, &high), S_OK);
      // The bar's upper end is the largest possible first row, not the row count: 12 rows give 2,
      // and fewer than ten give 0.
      EXPECT_EQ(high, std::max(0L, c.left - 10));
      EXPECT_EQ(bar->GetValue(), c.first);
    }
  }
}

// The same for a bound grid whose source tells of fewer rows: the window
// comes back within them and their cells are fetched.
TEST_F(GridTest, ABoundGridScrolledPastTheRowsItIsToldOfComesBackToThem) {
  const struct {
    bool reset;
    long rows;
    // For 55 rows the last full window starts at 55 - 10 = 45 and covers 45 to 54. Three rows all
    // fit from the top. After a reset to none there is nothing to fetch, so that case checks no
    // request.
    long first;
    const char* fetched;
  } cases[] = {{false, 55, 45, "rows 45-54"}, {false, 3, 0, "rows 0-2"}, {true, 0, 0, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.reset ? "reset to " : "changed to ") + std::to_string(c.rows) + " rows");
    Make(gridtest::Grid(R"(width="200" height="100")", gridtest::Column(180), 0));
    auto source = testsupport::MakeFake<GeneratedRecordSource>();
    source->rows = 100;
    ASSERT_EQ(FaceOf<IGridDataBinding>(grid_.Get())->SetDataSource(source.Get()), S_OK);
    long row = 80;
    ASSERT_EQ(Rows()->ScrollToRow(&row), S_OK);
    ASSERT_EQ(FirstVisible(), 80);
    // The notification passes the source but no row count, so the new number has to be in place
    // before the grid is told. Clearing the requests makes sure that the one checked below was
    // caused by the change and not by the earlier scrolling.
    source->rows = c.rows;
    source->requests.clear();
    const auto listener = FaceOf<IGridDataListener>(grid_.Get());
    ASSERT_EQ(c.reset ? listener->Reset(source.Get()) : listener->RowsChanged(source.Get()), S_OK);
    EXPECT_EQ(FirstVisible(), c.first);
    if (c.fetched) {
      ASSERT_FALSE(source->requests.empty());
      EXPECT_EQ(source->requests.back(), c.fetched);
    }
    // The grid stays alive in its window after this round, so it is parted from its source before
    // the next case makes another.
    FaceOf<IGridDataBinding>(grid_.Get())->SetDataSource(nullptr);
  }
}

TEST_F(GridTest, ThreeAndAHalfRowsKeepFourCellsAndPageByThree) {
  Make(ScrolledGrid(35, 0));
  auto source = testsupport::MakeFake<GeneratedRecordSource>();
  source->rows = 100;
  ASSERT_EQ(FaceOf<IGridDataBinding>(grid_.Get())->SetDataSource(source.Get()), S_OK);
  const auto component = FaceOf<IOstrelComponent>(grid_.Get());
  // Growing to 55 needs cells for six rows; shrinking back to 35 must give up the surplus, leaving
  // four for three whole rows and a half one.
  component->SetSize({200, 55});
  component->SetSize({200, 35});
  InterfacePtr<IGridColumn> column;
  InterfacePtr<ISubGridColumn> sub;
  ASSERT_EQ(FaceOf<IGrid>(grid_.Get())->GetColumn(0, column.Receive()), S_OK);
  ASSERT_EQ(column->GetSubColumn(0, sub.Receive()), S_OK);
  EXPECT_EQ(FaceOf<IComponentContainer>(sub.Get())->GetCount(), 4);
  // A page counts whole rows only: 0, 3, 6 and back to 3. Paging by four would skip the row that
  // was only half shown. The fetch does include the half row, hence 3 to 6.
  Press(kKeyPageDown);
  EXPECT_EQ(FirstVisible(), 3);
  Press(kKeyPageDown);
  EXPECT_EQ(FirstVisible(), 6);
  Press(kKeyPageUp);
  EXPECT_EQ(FirstVisible(), 3);
  // Scrolling asks the source for the rows of the new window.
  EXPECT_EQ(source->requests.back(), "rows 3-6");
}

TEST_F(GridTest, AFixedWidthDragKeepsTheSumAndStopsAtTheSmallestWidth) {
  Make(gridtest::Grid(R"(width="200" height="100")",
                      R"(<gridheader height="20" fixedwidth="true" minwidth="20"/>)" + gridtest::Column(100) +
                          gridtest::Column(100),
                      0));
  // The press is on the divider between the columns, and the move asks for 150 more pixels. The
  // two widths must still add up to 200 and the second may not go below 20, so the first stops at
  // 180.
  ASSERT_EQ(MouseDown(100, 10), S_OK);
  MouseMove(250, 10);
  MouseUp(250, 10);
  EXPECT_EQ(ColumnWidth(0), 180);
  EXPECT_EQ(ColumnWidth(1), 20);
  // The divider right of the last column never drags in this mode.
  EXPECT_EQ(MouseDown(200, 10), E_FAIL);
}

TEST_F(GridTest, TheGrabMarginAndTheHeaderBandDecideWhereADragStarts) {
  const struct {
    const char* header;
    LONG x;
    LONG y;
    // The divider lies at x 100 and can be grabbed up to 3 pixels away, so 103 starts a drag and
    // 104 does not. A y of 25 is below the header of 20, and a header of height 0 has no band to
    // grab, not even at y 0.
    HRESULT result;
  } cases[] = {
      {R"(<gridheader height="20" resizewidth="3"/>)", 103, 10, S_OK},
      {R"(<gridheader height="20" resizewidth="3"/>)", 104, 10, E_FAIL},
      {R"(<gridheader height="20" resizewidth="3"/>)", 100, 25, E_FAIL},
      {R"(<gridheader height="0" resizewidth="3"/>)", 100, 0, E_FAIL},
      {R"(<gridheader height="0" resizewidth="3"/>)", 100, 5, E_FAIL},
  };
  for (const auto& c : cases) {
    Make(gridtest::Grid(R"(width="300" height="100")", c.header + gridtest::Column(100) + gridtest::Column(100), 0));
    EXPECT_EQ(MouseDown(c.x, c.y), c.result) << c.header << " " << c.x << "," << c.y;
    MouseUp(c.x, c.y);
  }
}

TEST_F(GridTest, ANewRowElementMadeInCodeAddsOneRow) {
  Make(gridtest::Grid(R"(width="200" height="100")", gridtest::Column(180), 2));
  InterfacePtr<IKSOXmlElement> entry;
  InterfacePtr<IKSOXmlElement> cell;
  // A row is an element named "New Row" whose children are its cells. The cell's name needs the
  // namespace in front, as an element from parsed XML would have it.
  ASSERT_EQ(CreateXmlElement(Site(), "New Row", entry.Receive()), S_OK);
  ASSERT_EQ(CreateXmlElement(Site(), (std::string(kOstrelNamespace) + ":statictext").c_str(), cell.Receive()), S_OK);
  SetAttributeString(Site(), cell.Get(), "text", "added");
  FaceOf<IComponentContainer>(entry.Get())->Append(cell.Get());
  const auto grid = FaceOf<IGrid>(grid_.Get());
  long index = -1;
  ASSERT_EQ(grid->AddCellDataEntry(entry.Get(), &index), S_OK) << Reports();
  // Two rows were there already, at 0 and 1, so the new one is appended at 2.
  EXPECT_EQ(index, 2);
  EXPECT_EQ(grid->GetRowCount(), 3);
  EXPECT_EQ(grid->AddCellDataEntry(nullptr, &index), E_INVALIDARG);
  EXPECT_EQ(grid->AddCellDataEntry(entry.Get(), nullptr), E_INVALIDARG);
}

TEST_F(GridTest, AGridWithoutColumnsAnswersEmpty) {
  Make(R"(<o:grid id="g" left="0" top="0" width="200" height="100"/>)");
  const auto grid = FaceOf<IGrid>(grid_.Get());
  EXPECT_EQ(grid->GetColumnCount(), 0);
  EXPECT_EQ(grid->GetRowCount(), 0);
  // Without a column the first visible row is -1, whereas a grid that has a column but no rows
  // answers 0.
  EXPECT_EQ(FirstVisible(), -1);
  EXPECT_EQ(List()->IsSelectable(), FALSE);
  EXPECT_EQ(List()->GetSelectedCount(), 0);
  long rows[4];
  long count = 4;
  EXPECT_EQ(List()->GetSelectedItems(rows, &count), E_FAIL);
  InterfacePtr<IGridColumn> column;
  EXPECT_EQ(grid->GetColumn(0, column.Receive()), E_INVALIDARG);
  EXPECT_EQ(FaceOf<IGridElement>(grid_.Get())->RemoveRow(0), E_INVALIDARG);
}

// A header with a "raised" that is no boolean falls back to a plain one; a
// sortable column then wants the toggle images it was not given, so the
// column fails. The grid must report that and go, not index its columns as
// if the failed one were there.
TEST_F(GridTest, AColumnThatFailsToBuildIsReportedAndTakesTheGridWithIt) {
  // Build would hand back only the layout's first child, the text; this test needs the window, to
  // count what remains beside that text.
  const auto window = BuildDefinition(
      R"(<layoutdefinition name="test"><o:window visible="false" width="300" height="200">)"
      R"(<o:staticlayout left="0" top="0" width="300" height="200"><o:statictext id="kept" text="kept"/>)" +
          gridtest::Grid(R"(width="200" height="100")",
                         R"(<gridheader height="20" raised="primarylayout"/>)" +
                             gridtest::Column(180, R"(allowsorting="true")"),
                         1) +
          "</o:staticlayout></o:window></layoutdefinition>",
      "test");
  ASSERT_TRUE(window.IsSet());
  // The layout keeps its text alone.
  InterfacePtr<IUnknown> layout;
  ASSERT_EQ(FaceOf<IComponentContainer>(window.Get())->GetFirst(layout.Receive()), S_OK);
  EXPECT_EQ(FaceOf<IComponentContainer>(layout.Get())->GetCount(), 1);
  EXPECT_TRUE(FindById(window.Get(), "kept").IsSet());
  const std::string reports = Reports();
  const std::string ns = std::string(kOstrelNamespace) + ":";
  // Four messages are looked for, from the wrong attribute through the toggle button up to the
  // grid itself. Only their presence counts, not their order.
  for (const std::string& expected :
       {std::string("control gridheader has incorrect or invalid value for raised"),
        "control " + ns + "togglebutton is missing required attribute: enabledoffimg",
        "Failed to configure element - " + ns + "togglebutton in " + ns + "gridcolumn",
        "Failed to configure element - " + ns + "grid"}) {
    EXPECT_NE(reports.find(expected), std::string::npos) << expected << "\n" << reports;
  }
}

TEST_F(GridTest, AOneColumnGridAtItsTopOrEmptyAnswersZero) {
  Make(gridtest::Grid(R"(width="200" height="100")", gridtest::Column(180), 0));
  EXPECT_EQ(FirstVisible(), 0);
  EXPECT_EQ(FaceOf<IGridElement>(grid_.Get())->GetRowCount(), 0);
  Make(gridtest::Grid(R"(width="200" height="100")", gridtest::Column(180), 3));
  EXPECT_EQ(FirstVisible(), 0);
  EXPECT_EQ(FaceOf<IGrid>(grid_.Get())->GetRowCount(), 3);
}

TEST_F(GridTest, ADoubleClickInARowActivatesIt) {
  Make(gridtest::Grid(R"(width="200" height="100" selecttype="singleline")", gridtest::Column(180), 3));
  // There is no header, so y 15 falls in the second band of 10 pixels, which is row 1.
  MouseDown(20, 15, kMouseLeft | kMouseDoubleClick);
  EXPECT_EQ(events_->activated, std::vector<long>{1});
}

TEST_F(GridTest, InitialFocusGoesToTheGridOnlyWhenAskedFor) {
  Make(gridtest::Grid(R"(width="200" height="100" focusable="true")", gridtest::Column(180), 3));
  // The layout's window is built hidden, so it is shown first; the focus checks below rely on
  // that.
  ShowLastWindow();
  const auto initial = FaceOf<IGridInitialFocus>(grid_.Get());
  ASSERT_TRUE(initial.IsSet());
  const auto focusable = FaceOf<IFocusable>(grid_.Get());
  // The test window already shows, so the focus moves at once.
  EXPECT_EQ(initial->SetInitialFocus(FALSE), S_OK);
  EXPECT_FALSE(focusable->HasFocus());
  EXPECT_EQ(initial->SetInitialFocus(TRUE), S_OK);
  EXPECT_TRUE(focusable->HasFocus());

  EXPECT_EQ(initial->GetFirstStateFlag(), 1u);
  FaceOf<IOstrelComponent>(grid_.Get())->SetVisible(FALSE);
  EXPECT_EQ(initial->GetFirstStateFlag(), 0u);
}

TEST_F(GridTest, InitialFocusNeedsASite) {
  InterfacePtr<IUnknown> bare;
  // The grid is created directly rather than by the builder, so it is never given a site.
  ASSERT_EQ(CreateAggregatable<Grid>(nullptr, bare.Receive()), S_OK);
  EXPECT_EQ(FaceOf<IGridInitialFocus>(bare.Get())->SetInitialFocus(TRUE), E_FAIL);
}

}  // namespace

// Columns wider than the grid give the horizontal bar the overflow as its
// range; widening the grid until they fit empties the range and scrolls back.
TEST_F(GridTest, TheHorizontalBarRangesOverTheSidewaysOverflow) {
  // The columns add up to at least 150 + 130 = 280 in a grid of 200, and the area's 116 pixels
  // hold the grid's 100 and the bar's 16.
  Make(R"(<o:scrollablearea left="0" top="0" width="200" height="116">)"
       R"(<o:scrollbar id="h" orientation="horizontal" height="16" minvalue="0" maxvalue="0" initialvalue="0"
            trackenabledimg="sb_vtrack" thumbenabledimg="sb_vthumb" sbdecenabledimg="sb_up" sbincenabledimg="sb_down"/>)" +
       gridtest::Grid(R"(width="200" height="100")", gridtest::Column(150) + gridtest::Column(130), 3) +
       "</o:scrollablearea>");
  const auto bar = FaceOf<IValueControl>(FindById(root_.Get(), "h").Get());
  ASSERT_TRUE(bar.IsSet());
  double low = -1;
  double high = -1;
  ASSERT_EQ(bar->GetRange(&low, &high), S_OK);
  EXPECT_EQ(low, 0);
  EXPECT_GT(high, 0) << "two columns of 280 pixels and more in a grid of 200";
  // Scrolling to the far end first gives the final check its meaning: the value must return to 0
  // by itself once the columns fit.
  bar->SetValue(high);
  FaceOf<IOstrelComponent>(root_.Get())->SetSize({400, 116});
  ASSERT_EQ(FaceOf<ILayout>(root_.Get())->Layout(), S_OK);
  SIZE size{};
  FaceOf<IOstrelComponent>(grid_.Get())->GetSize(&size);
  EXPECT_GE(size.cx, 300) << "the area hands its width on to the grid";
  ASSERT_EQ(bar->GetRange(&low, &high), S_OK);
  EXPECT_EQ(high, 0);
  EXPECT_EQ(bar->GetValue(), 0);
}
