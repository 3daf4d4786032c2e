/*
 * Drives a check list box through its real window and reads the outcome back through
 * ICheckListBox. The fixture builds three items and attaches a recorder; the tests then send
 * list-box, mouse and character messages, or call the interface directly, and compare both the
 * states and the changes the recorder heard. SendMessage returns after the window has handled the
 * message, so a result can be checked on the next line. The last test needs no window: it sets a
 * single item against a box that refuses every state.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "FakeObject.h"
#include "HostedLayout.h"
#include "InlineXml.h"
#include "excomponents/native/CheckListItem.h"
#include "interfaces/ExtendedFaces.h"
#include "interfaces/ListItems.h"
#include "interfaces/NativeWindow.h"

namespace {

// Keeps the index and new state of each change in the order heard, so a test can check missing,
// doubled and misordered notifications with one comparison.
class CheckRecorder final : public MultiInterfaceObject<ICheckStateListener> {
 public:
  std::vector<std::pair<long, long>> changes;
  HRESULT STDMETHODCALLTYPE CheckStateChanged(IUnknown*, long index, long state) override {
    changes.emplace_back(index, state);
    return S_OK;
  }
};

// A box that refuses every state.
class RefusingBox final : public MultiInterfaceObject<ICheckListBox> {
 public:
  HRESULT STDMETHODCALLTYPE SetChecked(long, long) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetCheckedAndNotify(long, long) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE UncheckAllAndNotify() override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE UncheckAll() override { return E_FAIL; }
  long STDMETHODCALLTYPE IsChecked(long) override { return 0; }
  long STDMETHODCALLTYPE GetCheckedCount() override { return 0; }
  HRESULT STDMETHODCALLTYPE GetCheckedIndices(long*, long*) override { return E_FAIL; }
};

class NativeCheckListBoxTest : public gridtest::HostedLayout {
 protected:
  // Audio, at index 1, is the one item that starts checked. The recorder is attached after the
  // build, so setting up that first state cannot appear among the recorded changes.
  void SetUp() override {
    box_ = Build(R"(<o:nativechecklistbox left="0" top="0" width="200" height="120">
                      <o:checklistitem text="Video"/><o:checklistitem text="Audio" initialcheckedstate="true"/>
                      <o:checklistitem text="Script"/></o:nativechecklistbox>)");
    ASSERT_TRUE(box_.IsSet()) << Reports();
    checks_ = FaceOf<ICheckListBox>(box_.Get());
    window_ = FaceOf<INativeWindow>(box_.Get())->GetWindow();
    FaceOf<IEventSource>(box_.Get())->AddListener(recorder_);
  }
  // Makes the packed coordinates of a mouse message that hits the item at mid-height. The x is 6
  // pixels from the left edge to land in the check box, or 10 from the right edge to land clear of
  // it.
  LPARAM PointIn(long index, bool inCheckBox) {
    RECT item{};
    SendMessageA(window_, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    const long x = inCheckBox ? item.left + 6 : item.right - 10;
    return MAKELPARAM(x, (item.top + item.bottom) / 2);
  }

  InterfacePtr<IUnknown> box_;
  InterfacePtr<ICheckListBox> checks_;
  HWND window_ = nullptr;
  testsupport::FakeRef<CheckRecorder> recorder_ = testsupport::MakeFake<CheckRecorder>();
};

TEST_F(NativeCheckListBoxTest, ItemsStartInTheirStateAndSpaceClickAndDoubleClickToggle) {
  EXPECT_EQ(SendMessageA(window_, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(checks_->IsChecked(1), 1);
  EXPECT_EQ(checks_->GetCheckedCount(), 1);

  // The space key acts on the selected item, so item 2 has to be selected before the character is
  // sent.
  SendMessageA(window_, LB_SETCURSEL, 2, 0);
  SendMessageA(window_, WM_CHAR, ' ', 0);
  EXPECT_EQ(checks_->IsChecked(2), 1);

  // A click toggles only inside the check box.
  SendMessageA(window_, WM_LBUTTONDOWN, MK_LBUTTON, PointIn(0, false));
  SendMessageA(window_, WM_LBUTTONUP, 0, PointIn(0, false));
  EXPECT_EQ(checks_->IsChecked(0), 0);
  SendMessageA(window_, WM_LBUTTONDOWN, MK_LBUTTON, PointIn(0, true));
  SendMessageA(window_, WM_LBUTTONUP, 0, PointIn(0, true));
  EXPECT_EQ(checks_->IsChecked(0), 1);

  // Unlike a single click, a double click toggles outside the check box as well: item 1 goes from
  // checked to unchecked.
  SendMessageA(window_, WM_LBUTTONDBLCLK, MK_LBUTTON, PointIn(1, false));
  SendMessageA(window_, WM_LBUTTONUP, 0, PointIn(1, false));
  EXPECT_EQ(checks_->IsChecked(1), 0);

  // One entry for each toggle. The click beside the check box of item 0 must leave none.
  EXPECT_EQ(recorder_->changes, (std::vector<std::pair<long, long>>{{2, 1}, {0, 1}, {1, 0}}));
}

TEST_F(NativeCheckListBoxTest, CheckedIndicesFillTheArrayInOrder) {
  checks_->SetChecked(2, 1);
  long indices[3] = {-1, -1, -1};
  // The count goes in as the capacity of the array and comes back as the number of indices
  // written. With items 1 and 2 checked, a capacity of 3 gives 2, a capacity of 1 still succeeds
  // with 1, and a capacity of 0 fails.
  long count = 3;
  ASSERT_EQ(checks_->GetCheckedIndices(indices, &count), S_OK);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(indices[0], 1);
  EXPECT_EQ(indices[1], 2);
  count = 1;
  ASSERT_EQ(checks_->GetCheckedIndices(indices, &count), S_OK);
  EXPECT_EQ(count, 1);
  count = 0;
  EXPECT_EQ(checks_->GetCheckedIndices(indices, &count), E_FAIL);
  EXPECT_EQ(checks_->GetCheckedIndices(nullptr, &count), E_INVALIDARG);
  // Index 3 is one past the last item. Setting an item out of range fails, while asking about one
  // answers unchecked.
  EXPECT_EQ(checks_->SetChecked(3, 1), E_FAIL);
  EXPECT_EQ(checks_->IsChecked(-1), 0);

  ASSERT_EQ(checks_->UncheckAllAndNotify(), S_OK);
  EXPECT_EQ(checks_->GetCheckedCount(), 0);
  // Item 0 was not checked, so nothing is told about it. The SetChecked call at the start is
  // missing too, because that method does not notify.
  EXPECT_EQ(recorder_->changes, (std::vector<std::pair<long, long>>{{1, 0}, {2, 0}}));
}

// Inserting at 0 moves Audio from index 1 to 2, and its check has to move with it. The new item
// stays unchecked in spite of its initialcheckedstate, and removing Audio takes the last check
// away.
TEST_F(NativeCheckListBoxTest, AnItemAddedByCodeStartsUnchecked) {
  testsupport::InlineXml item(R"(<checklistitem text="Notes" initialcheckedstate="true"/>)");
  ASSERT_EQ(FaceOf<IListItems>(box_.Get())->InsertItem(item.Get(), 0), S_OK);
  EXPECT_EQ(SendMessageA(window_, LB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(checks_->IsChecked(0), 0);
  EXPECT_EQ(checks_->IsChecked(2), 1);
  ASSERT_EQ(FaceOf<IListItems>(box_.Get())->RemoveItem(2), S_OK);
  EXPECT_EQ(checks_->GetCheckedCount(), 0);
}

// The item must not keep a state its box did not accept: after the refusal it reports 0 again, so
// item and box agree.
TEST(CheckListItem, AStateTheBoxRefusesIsTurnedBack) {
  testsupport::InlineXml element(R"(<checklistitem text="Audio"/>)");
  auto item = testsupport::MakeFake<CheckListItem>();
  ASSERT_EQ(item->Configure(element.Get()), S_OK);
  auto box = testsupport::MakeFake<RefusingBox>();
  item->SetBox(box.Get());
  EXPECT_EQ(item->SetState(1), E_FAIL);
  EXPECT_EQ(item->GetState(), 0);
  // Locals are destroyed in reverse order, so the box would go before the item. Detaching it first
  // leaves the item no box to refer to.
  item->SetBox(nullptr);
}

}  // namespace
