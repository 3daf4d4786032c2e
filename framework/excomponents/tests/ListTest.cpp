#include <gtest/gtest.h>

#include <string>

#include "HostedLayout.h"
#include "InlineXml.h"
#include "interfaces/Component.h"
#include "interfaces/ControlState.h"
#include "interfaces/Events.h"
#include "interfaces/ExtendedFaces.h"
#include "interfaces/GridFamily.h"

namespace {

// The scroll bar and a 34-pixel item; a list 96 pixels high inside its border.
constexpr char kDefinitions[] =
    R"x(<layoutdefinition name="bar"><o:scrollbar width="15" height="96" orientation="vertical" minvalue="0" maxvalue="0"
         initialvalue="0" trackenabledimg="sb_vtrack" thumbenabledimg="sb_vthumb" sbdecenabledimg="sb_up"
         sbincenabledimg="sb_down"/></layoutdefinition>
       <layoutdefinition name="item"><o:listentry width="100" height="34" background="rgb(200,220,240)" border="1"
         layoutmanager="fixed"/></layoutdefinition>
)x";

class ListTest : public gridtest::HostedLayout {
 protected:
  InterfacePtr<IUnknown> MakeList(int items, const std::string& listAttributes = "",
                                  const std::string& areaAttributes = "") {
    std::string xml = R"(<o:listcontrol id="list" left="0" top="0" width="200" height="100" border="2" )" +
                      listAttributes + R"(><o:listscrollbar layoutdefinition="bar"/><o:listarea id="area" VGap="2" )" +
                      areaAttributes + ">";
    for (int i = 0; i < items; ++i) xml += R"(<o:listitem layoutdefinition="item"/>)";
    list_ = Build(xml + "</o:listarea></o:listcontrol>", kDefinitions);
    if (list_.IsSet()) {
      area_ = Find<IUnknown>(list_.Get(), "area");
      bar_ = FaceOf<IValueControl>(ChildAt(list_.Get(), 0).Get());
    }
    return list_;
  }
  static InterfacePtr<IUnknown> ChildAt(IUnknown* parent, long index) {
    InterfacePtr<IUnknown> child;
    if (const auto children = FaceOf<IComponentContainer>(parent); children.IsSet()) children->GetAt(index, child.Receive());
    return child;
  }
  long ItemTop(long index) {
    POINT position{};
    FaceOf<IOstrelComponent>(ChildAt(area_.Get(), index).Get())->GetPosition(&position);
    return position.y;
  }
  double BarValue() { return bar_->GetValue(); }
  HRESULT Press(ULONG code) {
    const KeyEvent key = gridtest::Key(code);
    return FaceOf<IKeyboardInput>(list_.Get())->OnKeyDown(&key);
  }

  InterfacePtr<IUnknown> list_;
  InterfacePtr<IUnknown> area_;
  InterfacePtr<IValueControl> bar_;
};

TEST_F(ListTest, ItemsThatFitDisableTheBarAndFiftyMorePixelsGiveLimitsZeroAndFifty) {
  ASSERT_TRUE(MakeList(2).IsSet()) << Reports();
  ASSERT_TRUE(bar_.IsSet());
  EXPECT_FALSE(FaceOf<IOstrelComponent>(bar_.Get())->IsEnabled());
  // The bar runs down the right edge inside the border; the area fills the rest.
  SIZE areaSize{};
  FaceOf<IOstrelComponent>(area_.Get())->GetSize(&areaSize);
  EXPECT_EQ(areaSize.cx, 200 - 4 - 15);
  EXPECT_EQ(areaSize.cy, 96);
  EXPECT_EQ(ItemTop(0), 2);
  EXPECT_EQ(ItemTop(1), 38);

  // 4 x 34 + 5 x 2 = 146 pixels of content in a 96-pixel view.
  ASSERT_TRUE(MakeList(4).IsSet());
  EXPECT_TRUE(FaceOf<IOstrelComponent>(bar_.Get())->IsEnabled());
  double minimum = -1;
  double maximum = -1;
  bar_->GetRange(&minimum, &maximum);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, 50);
}

TEST_F(ListTest, KeysScrollByLinesAndPagesAndStopAtBothEnds) {
  // 10 items: 362 pixels of content, 266 past the view.
  ASSERT_TRUE(MakeList(10).IsSet());
  // Up at the top keeps item 0 at the gap and the offset at 0.
  EXPECT_EQ(Press(kKeyUp), S_OK);
  EXPECT_EQ(ItemTop(0), 2);
  EXPECT_EQ(BarValue(), 0);
  EXPECT_EQ(Press(kKeyDown), S_OK);
  EXPECT_EQ(ItemTop(0), 2 - 20);
  EXPECT_EQ(BarValue(), 20);
  EXPECT_EQ(Press(kKeyPageDown), S_OK);
  EXPECT_EQ(BarValue(), 20 + 96);
  EXPECT_EQ(Press(kKeyEnd), S_OK);
  EXPECT_EQ(BarValue(), 266);
  EXPECT_EQ(ItemTop(9), 96 - 2 - 34);
  // At the end a further step forward is refused.
  EXPECT_EQ(Press(kKeyDown), E_FAIL);
  EXPECT_EQ(Press(kKeyHome), S_OK);
  EXPECT_EQ(ItemTop(0), 2);
  EXPECT_EQ(BarValue(), 0);
  EXPECT_EQ(Press('a'), E_FAIL);
}

TEST_F(ListTest, FourWheelNotchesTowardTheUserScroll240PixelsForward) {
  ASSERT_TRUE(MakeList(10).IsSet());
  const auto wheel = FaceOf<IMouseWheelInput>(area_.Get());
  const MouseWheelEvent down{10, 10, -4 * WHEEL_DELTA};
  ASSERT_EQ(wheel->OnMouseWheel(&down), S_OK);
  EXPECT_EQ(ItemTop(0), 2 - 240);
  EXPECT_EQ(BarValue(), 240);
  const MouseWheelEvent up{10, 10, WHEEL_DELTA};
  wheel->OnMouseWheel(&up);
  EXPECT_EQ(BarValue(), 180);
  // The bar's thumb moves the list to its value.
  FaceOf<IScrollListener>(area_.Get())->ValueChanged(bar_.Get(), 30);
  EXPECT_EQ(ItemTop(0), 2 - 30);
}

TEST_F(ListTest, TheOffsetStaysWithinTheContentAndOutlivesARelayout) {
  // Items built from "listitem" elements are not counted as added rows: scrolling must not depend on that
  // count once item 0 has left the view.
  ASSERT_TRUE(MakeList(10).IsSet());
  const auto wheel = FaceOf<IMouseWheelInput>(area_.Get());
  const MouseWheelEvent fourDown{10, 10, -4 * WHEEL_DELTA};
  ASSERT_EQ(wheel->OnMouseWheel(&fourDown), S_OK);
  const auto rows = FaceOf<IGridElement>(list_.Get());
  EXPECT_GT(rows->GetFirstVisibleRow(), 0);
  // A notch with 26 pixels left stops at the end instead of leaving blank space below the last item.
  const MouseWheelEvent oneDown{10, 10, -WHEEL_DELTA};
  wheel->OnMouseWheel(&oneDown);
  EXPECT_EQ(BarValue(), 266);
  EXPECT_EQ(ItemTop(9), 96 - 2 - 34);
  EXPECT_EQ(Press(kKeyUp), S_OK);
  EXPECT_EQ(ItemTop(0), 2 - 246);
  // A relayout keeps the items where the offset and the bar say they are.
  ASSERT_EQ(rows->Relayout(), S_OK);
  EXPECT_EQ(ItemTop(0), 2 - 246);
  EXPECT_EQ(BarValue(), 246);
  EXPECT_EQ(Press(kKeyDown), S_OK);
  EXPECT_EQ(ItemTop(0), 2 - 266);
}

TEST_F(ListTest, ItemsAddedFromCodeAndRemovedAllAtOnce) {
  ASSERT_TRUE(MakeList(0).IsSet());
  testsupport::InlineXml entry(
      R"(<o:listentry xmlns:o="http://ns.zelvik.example/ui/ostrel.v1" width="100" height="60" layoutmanager="fixed"/>)");
  const auto rows = FaceOf<IGridElement>(list_.Get());
  long index = -1;
  ASSERT_EQ(rows->AddItem(entry.Get(), &index), S_OK) << Reports();
  EXPECT_EQ(index, 0);
  ASSERT_EQ(rows->AddItem(entry.Get(), &index), S_OK);
  EXPECT_EQ(index, 1);
  ASSERT_EQ(rows->Relayout(), S_OK);
  double minimum = -1;
  double maximum = -1;
  bar_->GetRange(&minimum, &maximum);
  EXPECT_EQ(maximum, 2 + 60 + 2 + 60 + 2 - 96);
  EXPECT_EQ(rows->GetFirstVisibleRow(), 0);
  EXPECT_EQ(rows->RemoveRow(0), E_NOTIMPL);
  EXPECT_EQ(rows->RemoveAllRows(), S_OK);
  EXPECT_EQ(FaceOf<IComponentContainer>(area_.Get())->GetCount(), 0);
  EXPECT_FALSE(FaceOf<IOstrelComponent>(bar_.Get())->IsEnabled());
}

TEST_F(ListTest, BadWordsAndALabelWithoutFontAreReported) {
  ASSERT_TRUE(MakeList(1, R"(scrollbarmode="On")", R"(selecttype="both")").IsSet());
  const std::string reports = Reports();
  EXPECT_NE(reports.find("selecttype option not recognized both"), std::string::npos) << reports;
  EXPECT_NE(reports.find("scrollbarmode option not recognized On"), std::string::npos) << reports;
  // The mode kept its default: the bar is placed and connected.
  EXPECT_EQ(FaceOf<IScrollBarClient>(area_.Get())->SetScrollBar(bar_.Get()), S_OK);

  ASSERT_TRUE(Build(R"(<o:listentry width="100" height="30" label="Entry"/>)").IsSet());
  EXPECT_NE(Reports().find("Group box - Label attribute found but no font specified"), std::string::npos);
}

TEST_F(ListTest, WithTheBarOffNoBarIsBuilt) {
  ASSERT_TRUE(MakeList(4, R"(scrollbarmode="off")").IsSet());
  EXPECT_EQ(FaceOf<IComponentContainer>(list_.Get())->GetCount(), 1);
  SIZE areaSize{};
  FaceOf<IOstrelComponent>(area_.Get())->GetSize(&areaSize);
  EXPECT_EQ(areaSize.cx, 196);
}

}  // namespace
