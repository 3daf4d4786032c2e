/*
 * Drives a menu button against faked host services and a popup that counts how often it is shown,
 * to pin down which presses open the menu and which are swallowed. Press hands the button a mouse
 * press directly; HostSeesPress replays a press to the handlers the button has put in the host's
 * list. Together they play one click in its real order: the host reports it first, while the menu
 * goes away, and the button receives it afterwards. The fake services carry the state both sides
 * share, namely the pointer position and the lists of clients and handlers.
 */
#include <gtest/gtest.h>

#include "FakeContainer.h"
#include "SelfDrawnFixture.h"
#include "ValueControlFakes.h"
#include "controls/buttons/MenuButton.h"
#include "controls/common/NotificationRelay.h"
#include "ReferenceCount.h"

namespace {

using namespace selfdrawn;
using testsupport::FakeRef;
using testsupport::MakeFake;

// Where the button's window sits on the screen; the button is at its origin.
constexpr POINT kOrigin{100, 100};
constexpr POINT kOnButton{kOrigin.x + 5, kOrigin.y + 5};
// Inside the 300 by 200 window but off the button: the image makes the button 30 by 16, so on the
// screen it covers 100 to 130 by 100 to 116, and this point is (300, 250).
constexpr POINT kOffButton{kOrigin.x + 200, kOrigin.y + 150};

// The members are public because a lambda in a test reaches them through a MenuButtonTest&, which
// protected access from the derived test class would not allow.
class MenuButtonTest : public SelfDrawnTest {
 public:
  void SetUp() override {
    window_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, kOrigin.x, kOrigin.y, 300, 200, nullptr, nullptr,
                              nullptr, nullptr);
    parent_ = testsupport::FakeContainer::Create();
    parent_->window = window_;
    host.site->Provide(IID_IHostServices, watch_);
    IUnknown* relay = nullptr;
    ASSERT_EQ(CreateAggregatable<NotificationRelay>(nullptr, &relay), S_OK);
    host.site->Provide(CLSID_NotificationRelay, relay);
    relay->Release();

    // A failed ASSERT inside Place leaves only Place; the wrapper makes SetUp stop as well.
    ASSERT_NO_FATAL_FAILURE(Place(button_));
  }
  // Configures the button with its menu, shown in the window.
  void Place(Made<MenuButton>& button) {
    ASSERT_EQ(Configure(button, "menubutton", {{"enabledoffimg", "off"}, {"enabledonimg", "on"}}), S_OK);
    button->SetParent(parent_);
    button->SetVisible(TRUE);
    InterfacePtr<IComponentContainer> children = button.as<IComponentContainer>();
    ASSERT_EQ(children->Append(popup_), S_OK);
  }
  void TearDown() override {
    button_->ReleaseResources();
    // The button lets go of its parent before the parent is released and the window destroyed.
    button_->SetParent(nullptr);
    parent_->Release();
    DestroyWindow(window_);
  }

  // A press on the button, with the pointer where the menu leaves it.
  void Press(POINT pointerAfterMenu) { Press(button_, pointerAfterMenu); }
  void Press(Made<MenuButton>& button, POINT pointerAfterMenu) {
    // Set before the press, because the menu opens and closes within OnButtonDown and the button
    // judges the pointer there.
    watch_->pointer = pointerAfterMenu;
    const MouseEvent press{5, 5, kMouseLeft};
    EXPECT_EQ(button->OnButtonDown(&press), S_OK);
  }
  // A press the host reports to its context-menu handlers first.
  void HostSeesPress(POINT screen) {
    const MouseEvent press{screen.x, screen.y, kMouseLeft};
    // Iterates over a copy: a handler may take itself off the host's list while it is called,
    // which would invalidate a loop over the list itself.
    const auto handlers = watch_->handlers;
    for (const auto& handler : handlers) handler->ButtonDown(nullptr, &press);
  }

  HWND window_ = nullptr;
  testsupport::FakeContainer* parent_ = nullptr;
  FakeRef<valuefakes::WatchServices> watch_ = MakeFake<valuefakes::WatchServices>();
  FakeRef<valuefakes::CountingPopup> popup_ = MakeFake<valuefakes::CountingPopup>();
  // Declared last, so destroyed first, while the popup and the services still exist.
  Made<MenuButton> button_;
};

TEST_F(MenuButtonTest, TakesItsSizeAndLimitsFromTheOffImage) {
  SIZE size{};
  button_->GetSize(&size);
  EXPECT_EQ(size.cx, 30);
  EXPECT_EQ(size.cy, 16);
  SIZE maximum{};
  button_->GetMaxSize(&maximum);
  EXPECT_EQ(maximum.cx, 30);
  EXPECT_EQ(maximum.cy, 16);
}

TEST_F(MenuButtonTest, ThePressThatDismissesTheMenuOnTheButtonDoesNotReopenIt) {
  Press(kOnButton);
  EXPECT_EQ(popup_->shown, 1);
  EXPECT_EQ(button_->SuppressPress(), MenuButton::kAfterMenu);
  EXPECT_TRUE(button_->IsWatching());
  EXPECT_EQ(watch_->clients.size(), 1u);
  EXPECT_EQ(watch_->handlers.size(), 1u);

  // The watching ends here, but the press has yet to reach the button, so the state moves from
  // kAfterMenu to kPressOnButton instead of kNone.
  HostSeesPress(kOnButton);
  EXPECT_EQ(button_->SuppressPress(), MenuButton::kPressOnButton);
  EXPECT_FALSE(button_->IsWatching());
  EXPECT_TRUE(watch_->clients.empty());
  EXPECT_TRUE(watch_->handlers.empty());
  // The second half of the same click: it is swallowed, so the count stays at 1, and it uses up
  // the suppression.
  Press(kOffButton);
  EXPECT_EQ(popup_->shown, 1);
  EXPECT_EQ(button_->SuppressPress(), MenuButton::kNone);

  // The press after that opens the menu again.
  Press(kOffButton);
  EXPECT_EQ(popup_->shown, 2);
  EXPECT_EQ(button_->SuppressPress(), MenuButton::kNone);
  EXPECT_FALSE(button_->IsWatching());
}

// While it watches for the press after its menu, the button is held by
// nothing of the watching: a window taken down at that moment lets it go, and
// it goes, leaving nothing in the host's lists that could call into it.
TEST_F(MenuButtonTest, AButtonLetGoWhileItWatchesGoesAndLeavesNothingBehind) {
  {
    Made<MenuButton> button;
    ASSERT_NO_FATAL_FAILURE(Place(button));
    const auto references = [&] { return testsupport::ReferencesTo(button.unknown()); };
    const ULONG before = references();
    Press(button, kOnButton);
    ASSERT_TRUE(button->IsWatching());
    EXPECT_EQ(before, references());
    button->SetParent(nullptr);
  }
  EXPECT_TRUE(watch_->clients.empty());
  EXPECT_TRUE(watch_->handlers.empty());
  // Had a handler stayed behind, this would call into the destroyed button.
  HostSeesPress(kOnButton);
}

TEST_F(MenuButtonTest, AFocusChangeOrAPressElsewhereEndsTheSuppression) {
  struct Case {
    const char* name;
    void (*end)(MenuButtonTest&);
  };
  const Case cases[] = {
      {"focus change", [](MenuButtonTest& test) { test.watch_->clients.front()->FocusChanged(3); }},
      {"press elsewhere", [](MenuButtonTest& test) { test.HostSeesPress(kOffButton); }},
  };
  // Runs on over the cases, two openings in each: 1 and 2, then 3 and 4.
  int shown = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Press(kOnButton);
    EXPECT_EQ(popup_->shown, ++shown);
    ASSERT_EQ(watch_->clients.size(), 1u);
    c.end(*this);
    EXPECT_EQ(button_->SuppressPress(), MenuButton::kNone);
    EXPECT_FALSE(button_->IsWatching());
    // The pointer ends off the button, so no watching carries over into the next case.
    Press(kOffButton);
    EXPECT_EQ(popup_->shown, ++shown);
  }
}

TEST_F(MenuButtonTest, RightPressesAndDisabledButtonsOpenNothing) {
  const MouseEvent right{5, 5, kMouseRight};
  EXPECT_EQ(button_->OnButtonDown(&right), S_OK);
  EXPECT_EQ(popup_->shown, 0);
  EXPECT_FALSE(button_->IsMenuOpen());

  button_->SetEnabled(FALSE);
  EXPECT_EQ(button_->Activate(), E_FAIL);
  EXPECT_EQ(popup_->shown, 0);
  button_->SetEnabled(TRUE);
  const KeyEvent space = Key(' ');
  EXPECT_EQ(button_->OnKeyDown(&space), E_FAIL);  // not focused
  button_->TakeFocus();
  EXPECT_EQ(button_->OnKeyDown(&space), S_OK);
  EXPECT_EQ(popup_->shown, 1);
  // Opening the menu by key can leave the button waiting for the dismissing press, just as a mouse
  // press does.
  EXPECT_EQ(button_->SuppressPress(), MenuButton::kAfterMenu);
}

}  // namespace
