/*
 * Builds grids from layout XML and checks how a column divides its width among its subcolumns,
 * which columns receive a resize handle, and how far dragging that handle can narrow one. The
 * tests go from XML to grid, from grid to column through ColumnOf, and then read sizes or child
 * counts from the live components. The widths compared are therefore those the layout arrived at,
 * not the attributes written in the XML.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostedLayout.h"
#include "interfaces/Component.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/GridFamily.h"
#include "support/GridXml.h"

using gridtest::Mouse;

namespace {

class GridColumnTest : public gridtest::HostedLayout {
 protected:
  InterfacePtr<IGridColumn> ColumnOf(IUnknown* grid, long index) {
    InterfacePtr<IGridColumn> column;
    EXPECT_EQ(FaceOf<IGrid>(grid)->GetColumn(index, column.Receive()), S_OK);
    return column;
  }
  // Gives one entry per subcolumn: one that cannot be fetched counts as width 0, so the later
  // entries keep their places in the comparison.
  std::vector<long> SubColumnWidths(IGridColumn* column) {
    std::vector<long> widths;
    for (long i = 0; i < column->GetSubColumnCount(); ++i) {
      InterfacePtr<ISubGridColumn> sub;
      SIZE size{};
      if (SUCCEEDED(column->GetSubColumn(i, sub.Receive()))) FaceOf<IOstrelComponent>(sub.Get())->GetSize(&size);
      widths.push_back(size.cx);
    }
    return widths;
  }
};

TEST_F(GridColumnTest, AutomaticSubcolumnsShareWhatTheFixedOnesLeave) {
  // The third case leaves no room after the fixed subcolumn: the automatic one in the middle must then get
  // nothing rather than a share that would push it past the column's edge.
  const struct {
    const char* firstWidth;
    const char* firstDivider;
    // Dividers come off the column together with the fixed width: 250 - 50 - (0 + 1 + 1) = 198
    // makes two of 99, while a first divider of 1 leaves 197 and the odd pixel goes to the earlier
    // automatic subcolumn.
    std::vector<long> widths;
  } cases[] = {{"50", "0", {50, 99, 99}}, {"50", "1", {50, 99, 98}}, {"200", "49", {200, 0, 0}}};
  for (const auto& c : cases) {
    auto grid = Build(gridtest::Grid(
        R"(width="250" height="100")",
        std::string(R"(<o:gridcolumn width="250" height="100">
             <o:subgridcolumn width=")") +
            c.firstWidth + R"(" divider=")" + c.firstDivider + R"("><o:statictext/></o:subgridcolumn>
             <o:subgridcolumn divider="1"><o:statictext/></o:subgridcolumn>
             <o:subgridcolumn divider="1"><o:statictext/></o:subgridcolumn></o:gridcolumn>)",
        0));
    ASSERT_TRUE(grid.IsSet());
    EXPECT_EQ(SubColumnWidths(ColumnOf(grid.Get(), 0).Get()), c.widths)
        << "first " << c.firstWidth << ", divider " << c.firstDivider;
  }
}

constexpr char kHeaderWithHandle[] =
    R"(<gridheader height="20"><o:draghandle role="column_resize" width="6" height="20" enabledimg="column_grip"/></gridheader>)";

// The second column's minimum and maximum are both 100 wide, which pins its width although its
// height may range from 10 to 4000.
TEST_F(GridColumnTest, OnlyAColumnThatMayChangeItsWidthGetsAResizeHandle) {
  auto grid = Build(gridtest::Grid(R"(width="400" height="100")",
                                   std::string(kHeaderWithHandle) + gridtest::Column(100) +
                                       R"(<o:gridcolumn width="100" height="100" minsize="100,10" maxsize="100,4000">
                                            <o:subgridcolumn><o:statictext/></o:subgridcolumn></o:gridcolumn>)",
                                   0));
  ASSERT_TRUE(grid.IsSet());
  const auto resizable = ColumnOf(grid.Get(), 0);
  const auto fixed = ColumnOf(grid.Get(), 1);
  EXPECT_EQ(FaceOf<IComponentContainer>(resizable.Get())->GetCount(), 3);  // header, handle, subcolumn
  EXPECT_EQ(FaceOf<IComponentContainer>(fixed.Get())->GetCount(), 2);      // header, subcolumn
  EXPECT_EQ(resizable->GetSubColumnCount(), 1);
  EXPECT_EQ(fixed->GetSubColumnCount(), 1);
  EXPECT_EQ(fixed->GetColumnIndex(), 1);
}

TEST_F(GridColumnTest, DraggingTheHandleLeavesAtLeastFivePixels) {
  auto grid = Build(gridtest::Grid(R"(width="400" height="100")", std::string(kHeaderWithHandle) + gridtest::Column(100), 0));
  ASSERT_TRUE(grid.IsSet());
  const auto column = ColumnOf(grid.Get(), 0);
  InterfacePtr<IOstrelComponent> handle;
  ASSERT_EQ(FindDescendantByAttribute("role", "column_resize", column.Get(), handle.Receive()), S_OK);
  const auto input = FaceOf<IMouseInput>(handle.Get());
  const auto width = [&] {
    SIZE size{};
    FaceOf<IOstrelComponent>(column.Get())->GetSize(&size);
    return size.cx;
  };
  MouseEvent press = Mouse(2, 5);
  ASSERT_EQ(input->OnButtonDown(&press), S_OK);
  MouseEvent right = Mouse(32, 5);
  input->OnMouseMove(&right);
  // Movement counts from the press point: 32 - 2 = 30 on top of 100. The next move asks for 100 -
  // 602 = -502 and is held at 5.
  EXPECT_EQ(width(), 130);
  MouseEvent farLeft = Mouse(-600, 5);
  input->OnMouseMove(&farLeft);
  EXPECT_EQ(width(), 5);
  input->OnButtonUp(&farLeft);
}

}  // namespace
