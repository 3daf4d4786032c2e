/*
 * Checks the time entry, time text, zoom and selection elements by pointing their inputs at value
 * holders, changing those holders and reading back what the elements yield. The time entry runs
 * against a real edit in a shown dialog, so a changed holder reaches the text only after Settle(),
 * while typed text reaches the holder only through a commit event. The other elements need no
 * window and are read straight after a change. Times are whole milliseconds throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestIds.h"
#include "ElementTestSupport.h"
#include "PumpedInput.h"
#include "app/Propagation.h"
#include "app/TimeElements.h"
#include "app/ZoomElement.h"
#include "media/TimeText.h"

namespace {

class TimeEntryTest : public ShownDialogTest<IDD_APP_CONTROLS> {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because attaching the edit needs the dialog's window.
    ShownDialogTest::SetUp();
    ASSERT_TRUE(edit.AttachWindowItem(IDC_TEST_EDIT1, &dialog));
    entry.value.PointAt(&value);
    entry.maximum.PointAt(&maximum);
    entry.committed.PointAt(&committed);
    entry.Attach(&edit);
    Settle();
  }
  std::string Shown() const {
    char text[64];
    edit.GetText(text, sizeof text);
    return text;
  }
  // What the user's typing leaves in the edit: its change notifications.
  void UserTypes(const char* text) { SetWindowTextA(edit.GetHWND(), text); }
  // Hands the event straight to the edit's observers, so a commit can be tested without moving the
  // focus.
  void Raise(UINT code) {
    CQVEvent event{kQVWindowEvent, code};
    edit.NotifyObservers(event);
  }

  // The entry is declared last and so destroyed first, while the edit and the holders it points at
  // still exist.
  CQVEdit edit;
  CIntegerHolder value{61000}, maximum{3600000};
  RecordingAction committed;
  CTimeEntryElement entry;
};

TEST_F(TimeEntryTest, AnAcceptedTextCommitsOnEitherCodeAndIsShownCanonically) {
  EXPECT_EQ(Shown(), "0:01:01.000");
  UserTypes("2:5");
  Raise(kCommitBeforeCommand);
  EXPECT_EQ(value.GetValue(), 125000);
  EXPECT_EQ(committed.calls, std::vector<int>{125000});
  EXPECT_EQ(Shown(), "0:02:05.000");

  // The user's own typing and leaving the field: a fraction of a second.
  ClickWindow(edit.GetHWND());
  // End and three Backspaces turn "0:02:05.000" into "0:02:05."; the 5 then makes it "0:02:05.5",
  // which is 125500 ms.
  for (WORD key : {WORD(VK_END), WORD(VK_BACK), WORD(VK_BACK), WORD(VK_BACK), WORD(0x35)}) PressKey(key);
  ClickWindow(GetDlgItem(dialog.GetHWND(), IDC_TEST_CHECK));
  EXPECT_EQ(value.GetValue(), 125500);
  EXPECT_EQ(Shown(), "0:02:05.500");
}

TEST_F(TimeEntryTest, ABadTextRestoresTheOldOneAndCommitsNothing) {
  UserTypes("12:x");
  Raise(kQVFocusLost);
  EXPECT_EQ(value.GetValue(), 61000);
  EXPECT_TRUE(committed.calls.empty());
  EXPECT_EQ(Shown(), "0:01:01.000");
  // Leaving an unedited field commits nothing either.
  Raise(kQVFocusLost);
  EXPECT_TRUE(committed.calls.empty());
}

TEST_F(TimeEntryTest, ClampToMaximum) {
  maximum.SetValue(90000);
  Settle();
  UserTypes("5:00");
  Raise(kQVFocusLost);
  // Without clamping, 5:00 is stored as 300000 although the maximum is 90000.
  EXPECT_EQ(value.GetValue(), 300000);
  entry.SetClampToMaximum(true);
  UserTypes("5:00");
  Raise(kQVFocusLost);
  EXPECT_EQ(value.GetValue(), 90000);
  // 90000 ms is 1:30; with a maximum under an hour the text has no hour field, unlike the
  // "0:01:01.000" shown under a maximum of 3600000.
  EXPECT_EQ(Shown(), "1:30.000");
}

TEST_F(TimeEntryTest, AValueTheTextAlreadyDenotesIsNotRewritten) {
  // The user is typing; meanwhile the value is bound to another holder with
  // the same time, which the shown text already denotes.
  UserTypes("61");
  CIntegerHolder same(61000);
  entry.value.PointAt(&same);
  Settle();
  EXPECT_EQ(Shown(), "61");
  same.SetValue(62000);
  Settle();
  EXPECT_EQ(Shown(), "0:01:02.000");
}

TEST(TimeTextTest, TheReferenceDecidesTheFields) {
  CIntegerHolder time(61000), reference(0);
  CTimeTextElement text;
  text.time.PointAt(&time);
  text.reference.PointAt(&reference);
  EXPECT_STREQ(text.GetValue().c_str(), editor::FormatTimeAuto(61000, 0, ':', '.').c_str());
  reference.SetValue(3600000);
  text.SetSeparators('.', ',');
  EXPECT_STREQ(text.GetValue().c_str(), editor::FormatTimeAuto(61000, 3600000, '.', ',').c_str());
  EXPECT_STREQ(text.GetValue().c_str(), "0.01.01,000");
}

class ZoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zoomer.zoom.PointAt(&zoom);
    zoomer.origin.PointAt(&origin);
    zoomer.total.PointAt(&total);
    zoomer.minimumSpan.PointAt(&span);
  }
  CValueHolder<double> zoom{1.0}, origin{0.0};
  CIntegerHolder total{100000}, span{1000};
  CZoomElement zoomer;
};

TEST_F(ZoomTest, StepsAreClampedToTheAxis) {
  for (int i = 0; i < 3; ++i) zoomer.Run(CZoomElement::kZoomIn);
  // Each step in multiplies the zoom by 1.5, and 1.5 cubed is 3.375.
  EXPECT_DOUBLE_EQ(zoom.GetValue(), 3.375);
  zoom.SetValue(1.2);
  zoomer.Run(CZoomElement::kZoomOut);
  // A full step out of 1.2 would give 0.8, so the zoom stops at 1.0, the whole axis.
  EXPECT_DOUBLE_EQ(zoom.GetValue(), 1.0);
  EXPECT_FALSE(zoomer.IsEnabled(CZoomElement::kZoomOut));
  EXPECT_TRUE(zoomer.IsEnabled(CZoomElement::kZoomIn));

  // The origin moves back so the view stays inside the axis.
  zoom.SetValue(2.0);
  origin.SetValue(90000);
  zoomer.Run(CZoomElement::kZoomOut);
  // Zoom 2.0 steps out to 1.333, a view 75000 wide, so the origin falls from 90000 to 25000.
  EXPECT_DOUBLE_EQ(origin.GetValue(), 100000 - 100000 / zoom.GetValue());
}

// The largest zoom is total / minimumSpan, here 500 / 1000 = 0.5. It wins over the usual lower
// limit of 1.0, so both commands end there.
TEST_F(ZoomTest, AFileShorterThanTheSpanZoomsToItsMaximumBelowOne) {
  total.SetValue(500);
  for (CZoomElement::Command command : {CZoomElement::kZoomIn, CZoomElement::kZoomOut}) {
    zoom.SetValue(1.0);
    zoomer.Run(command);
    EXPECT_DOUBLE_EQ(zoom.GetValue(), 0.5);
  }
  EXPECT_FALSE(zoomer.IsEnabled(CZoomElement::kZoomIn));
}

TEST_F(ZoomTest, WithoutAnAxisOrAViewWidthNothingZooms) {
  for (CIntegerHolder* zero : {&total, &span}) {
    // Both holders are restored on each pass so that only one of them is zero at a time.
    total.SetValue(100000);
    span.SetValue(1000);
    zero->SetValue(0);
    zoom.SetValue(2.0);
    zoomer.Run(CZoomElement::kZoomIn);
    zoomer.Run(CZoomElement::kZoomOut);
    EXPECT_DOUBLE_EQ(zoom.GetValue(), 2.0);
    EXPECT_FALSE(zoomer.IsEnabled(CZoomElement::kZoomIn));
    EXPECT_FALSE(zoomer.IsEnabled(CZoomElement::kZoomOut));
  }
}

// A selection is partial when it is not empty or inverted and leaves out some of the file at
// either end.
TEST(SelectionTestTest, PartialTable) {
  struct Case {
    int in, out, length;
    bool partial;
  };
  const Case cases[] = {{0, 100, 100, false}, {0, 99, 100, true}, {1, 100, 100, true},
                        {50, 50, 100, false}, {60, 50, 100, false}, {0, 0, 0, false}};
  CIntegerHolder in, out, length;
  CSelectionTestElement test;
  test.in.PointAt(&in);
  test.out.PointAt(&out);
  test.length.PointAt(&length);
  for (const Case& c : cases) {
    in.SetValue(c.in);
    out.SetValue(c.out);
    length.SetValue(c.length);
    EXPECT_EQ(test.GetValue(), c.partial) << c.in << " " << c.out << " " << c.length;
  }
}

}  // namespace
