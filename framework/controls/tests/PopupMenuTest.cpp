// Popup and context menus: configuration, showing through a real Win32
// popup menu (items built for each showing and destroyed after), the chosen
// command, region clipping warnings, cancelling and shortcut keys.
#include "controls/menus/PopupMenu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "DuringTracking.h"
#include "MenuTestSupport.h"
#include "StagedBroker.h"
#include "core/com/FaceOf.h"
#include "core/com/Result.h"
#include "core/util/MessageBoxSeam.h"
#include "interfaces/Component.h"
#include "interfaces/Input.h"
#include "interfaces/KeyHandler.h"

using menutest::CommandIds;
using menutest::ComponentOf;
using menutest::EventLog;
using testsupport::FakeRef;
using testsupport::MakeFake;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The key messages are posted, not sent, so they wait in the queue until the menu's modal loop
// reads them; a test can therefore queue a whole sequence from one callback. The last argument of
// the key-up carries repeat count 1 with the previous-state and transition bits set, as Windows
// does for a real release.
void PressKey(HWND window, WPARAM key) {
  PostMessageA(window, WM_KEYDOWN, key, 1);
  PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

// Gives each test a host window, a layout with one popup holding an item and a nested menu with
// one item, and logs for events and message boxes. Members are initialised in the order written:
// the elements need host.layout first, nested needs sub, and itemEvents takes the address of
// events.
class PopupMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    // Warnings are recorded as "caption|text" and answered with IDOK, so no real message box stops
    // the run. The lambda holds this, so the earlier handler must be back in place before the
    // fixture goes away.
    previousBoxes = SetMessageBoxHandler([this](HWND, const char* text, const char* caption, UINT) {
      boxes.push_back(std::string(caption) + "|" + text);
      return IDOK;
    });
    // Items are created anew for each showing, so a listener can be attached to them only at the
    // moment they are made. Popups are left out here; a test that wants their events adds its own
    // listener, and the two stay apart by the "item" and "popup" prefixes.
    host.onMade = [this](IUnknown* component) {
      auto source = FaceOf<IEventSource>(component);
      if (source.IsSet() && !FaceOf<IPopupMenu>(component).IsSet()) source->AddListener(itemEvents);
    };
  }
  void TearDown() override { SetMessageBoxHandler(previousBoxes); }

  // The result is unset when what was built does not offer IPopupMenu, so callers that depend on
  // it check IsSet first.
  InterfacePtr<IPopupMenu> BuildPopup(LayoutElement* element) {
    InterfacePtr<IPopupMenu> built;
    built.QueryFrom(host.Build(window->Children(), element).Get());
    return built;
  }
  HMENU MenuOf(IPopupMenu* popup) { return FaceOf<IMenu>(popup)->GetMenuHandle(); }
  long ChildCount(IPopupMenu* popup) { return FaceOf<IComponentContainer>(popup)->GetCount(); }

  menutest::MenuHost host;
  FakeRef<menutest::WindowComponent> window = MakeFake<menutest::WindowComponent>();
  LayoutElement* popupElement = host.layout.Add(nullptr, "popupmenu", {{"region", "10,20,110,60"}});
  LayoutElement* open = host.layout.Add(popupElement, "menuitem", {{"label", "&Open"}, {"shortcutkey", "command+o"}});
  LayoutElement* sub = host.layout.Add(popupElement, "menu", {{"label", "More"}});
  LayoutElement* nested = host.layout.Add(sub, "menuitem", {{"label", "Nested"}, {"shortcutkey", "f5"}});
  std::vector<std::string> events;
  FakeRef<EventLog> itemEvents = MakeFake<EventLog>("item", &events);
  std::vector<std::string> boxes;
  MessageBoxHandler previousBoxes;
};

TEST_F(PopupMenuTest, ConfigureMakesAnEmptyMenuWithARegionAndAKeyHandler) {
  auto popup = BuildPopup(popupElement);
  ASSERT_TRUE(popup.IsSet());
  EXPECT_EQ(GetMenuItemCount(MenuOf(popup.Get())), 0);
  EXPECT_EQ(ChildCount(popup.Get()), 0);
  RECT region{};
  ASSERT_EQ(popup->GetRegion(&region), S_OK);
  EXPECT_EQ(region.left, 10);
  EXPECT_EQ(region.bottom, 60);
  EXPECT_EQ(popup->GetMode(), 0);  // a "popupmenu" opens on plain clicks
  EXPECT_THAT(host.focus->calls, ElementsAre("AddKeyHandler"));
  // The layout element leads back to the component already built from it. A second Configure on
  // that component is refused with 0x80040009, the same code Show gives when Configure never ran.
  EXPECT_EQ(ComponentOf<IXmlConfigurable>(popupElement)->Configure(popupElement), 0x80040009L);

  // Regions: none removes it; one that is no rectangle is refused.
  EXPECT_EQ(popup->GetRegion(nullptr), E_FAIL);
  // Left and right are both 5, so the width is zero although the height is 4; that is enough for
  // the refusal.
  const RECT flat{5, 5, 5, 9};
  EXPECT_EQ(popup->SetRegion(&flat), E_INVALIDARG);
  EXPECT_EQ(popup->SetRegion(nullptr), S_OK);
  EXPECT_EQ(popup->GetRegion(&region), E_FAIL);

  // Releasing its resources takes the handler off the focus manager again.
  EXPECT_EQ(FaceOf<IImageOwner>(popup.Get())->ReleaseResources(), S_OK);
  EXPECT_THAT(host.focus->calls, ElementsAre("AddKeyHandler", "RemoveKeyHandler"));
  EXPECT_THAT(host.focus->handlers, IsEmpty());
}

TEST_F(PopupMenuTest, ContextMenusOpenOnRightClicksAndBadRegionsFailTheMenu) {
  // A region that does not parse is dropped and the menu is still built. Compare "0,0,0,20" below:
  // it parses to four numbers but has no width, and that fails Configure itself.
  auto context = BuildPopup(host.layout.Add(nullptr, "contextmenu", {{"region", "1,2,3"}}));
  ASSERT_TRUE(context.IsSet());
  EXPECT_EQ(context->GetMode(), 1);
  RECT region{};
  EXPECT_EQ(context->GetRegion(&region), E_FAIL);  // three numbers are no region

  LayoutElement* flat = host.layout.Add(nullptr, "popupmenu", {{"region", "0,0,0,20"}});
  // This popup is made and configured by hand so the exact result of Configure can be read. The
  // site has to be set first, since no host does it here.
  auto popup = menutest::CreateMenuComponent("popupmenu");
  FaceOf<ISiteInit>(popup.Get())->SetSite(host.Site());
  EXPECT_EQ(FaceOf<IXmlConfigurable>(popup.Get())->Configure(flat), E_INVALIDARG);
  // Not configured: no menu to show.
  auto bare = menutest::CreateMenuComponent("popupmenu");
  EXPECT_EQ(FaceOf<IPopupMenu>(bare.Get())->Show(nullptr, FALSE), 0x80040009L);
}

TEST_F(PopupMenuTest, EachShowingBuildsTheItemsWithFreshIdsAndDestroysThemAfter) {
  auto popup = BuildPopup(popupElement);
  // This listener writes into the same list as itemEvents, which makes the order between the
  // popup's and the nested menu's events visible.
  auto listener = MakeFake<EventLog>("popup", &events);
  FaceOf<IEventSource>(popup.Get())->AddListener(listener);
  std::vector<std::vector<UINT>> seen;
  for (int showing = 0; showing < 2; ++showing) {
    // Show does not return while the menu is open, so the callback has to be set up beforehand. It
    // reads the ids while the items exist, then ends the menu; without EndMenu the showing would
    // wait for input.
    DuringTracking during([&] {
      seen.push_back(CommandIds(MenuOf(popup.Get())));
      EndMenu();
    });
    // S_OK means the menu closed with nothing chosen; a choice gives OSTREL_S_COMMANDCHOSEN
    // instead.
    EXPECT_EQ(popup->Show(nullptr, FALSE), S_OK);
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_THAT(seen[0], ElementsAre(10001u, 10002u));
  // Numbering starts again at 10001 for the second showing rather than going on from 10003.
  EXPECT_EQ(seen[1], seen[0]);
  EXPECT_EQ(GetMenuItemCount(MenuOf(popup.Get())), 0);
  EXPECT_EQ(ChildCount(popup.Get()), 0);
  // The popup's listeners, and its nested menu's, hear of each showing.
  EXPECT_THAT(events, ElementsAre("popup.MenuOpening", "item.MenuOpening", "popup.MenuClosed", "item.MenuClosed",
                                  "popup.MenuOpening", "item.MenuOpening", "popup.MenuClosed", "item.MenuClosed"));
  // While open, Windows had the owner window measure and draw the entries.
  EXPECT_THAT(window->log, ::testing::Contains("measure &Open\tCtrl+O"));
  // The drawn text is the label with its ampersand, a tab, and the shortcut in display form:
  // "command+o" from the layout appears as Ctrl+O.
  EXPECT_THAT(window->log, ::testing::Contains("draw &Open\tCtrl+O"));
  EXPECT_THAT(window->log, ::testing::Contains("measure More"));
}

TEST_F(PopupMenuTest, TheChosenItemRunsItsCommandAndOtherIdsReachTheWindow) {
  auto popup = BuildPopup(popupElement);
  // Down selects the first entry, "&Open", and Return chooses it, which also closes the menu, so
  // no EndMenu is needed.
  DuringTracking chooseFirst([&] {
    PressKey(window->hwnd(), VK_DOWN);
    PressKey(window->hwnd(), VK_RETURN);
  });
  EXPECT_EQ(popup->Show(nullptr, FALSE), OSTREL_S_COMMANDCHOSEN);
  // The activation arrives between opening and closing, so the chosen item is still there when its
  // command runs. The popup has no listener in this test, hence no "popup" entries.
  EXPECT_THAT(events, ElementsAre("item.MenuOpening", "item.Activated", "item.MenuClosed"));
  EXPECT_THAT(window->commands, IsEmpty());

  // An entry that no item owns goes to the window as WM_COMMAND.
  DuringTracking chooseForeign([&] {
    // The entry goes in at position 0 while the menu is open, so one Down lands on it. Its id 42
    // lies outside the ids given to the items, which start at 10001.
    InsertMenuA(MenuOf(popup.Get()), 0, MF_BYPOSITION | MF_STRING, 42, "foreign");
    PressKey(window->hwnd(), VK_DOWN);
    PressKey(window->hwnd(), VK_RETURN);
  });
  EXPECT_EQ(popup->Show(nullptr, FALSE), OSTREL_S_COMMANDCHOSEN);
  EXPECT_THAT(window->commands, ElementsAre(42u));
  // The test inserted this entry itself, so it also takes it out.
  DeleteMenu(MenuOf(popup.Get()), 42, MF_BYCOMMAND);
}

TEST_F(PopupMenuTest, ARegionLargerThanTheOwnerIsClippedWithAWarningPerEdge) {
  auto popup = BuildPopup(popupElement);
  struct Case {
    RECT region;
    SIZE owner;
    std::vector<std::string> warnings;
  };
  const std::string title = "Warning: XML Error|";
  // In the first case right 500 exceeds the owner's 300 and is warned about, while bottom 20
  // equals the owner's 20 and is not: an equal edge fits. In the second, 300 exceeds 200 at the
  // bottom only. The third fits both ways and stays silent.
  const Case cases[] = {
      {{0, 0, 500, 20}, {300, 20}, {title + "Specified right region of popupmenu was clipped to smaller value of owning component"}},
      {{0, 0, 100, 300}, {300, 200}, {title + "Specified bottom region of popupmenu was clipped to smaller value of owning component"}},
      {{0, 0, 100, 100}, {300, 200}, {}},
  };
  for (const Case& c : cases) {
    // The box log belongs to the fixture and grows across cases, so it is emptied for each one.
    boxes.clear();
    window->size = c.owner;
    popup->SetRegion(&c.region);
    DuringTracking close([] { EndMenu(); });
    popup->Show(nullptr, FALSE);
    EXPECT_EQ(boxes, c.warnings);
    RECT kept{};
    popup->GetRegion(&kept);
    // Clipping applies to the showing alone: after the first case the stored right edge is still
    // 500, not 300.
    EXPECT_EQ(kept.right, c.region.right);  // the region itself is kept
  }
}

TEST_F(PopupMenuTest, APointPlacesTheMenuInTheOwnersOrTheWindowsCoordinates) {
  FakeRef<testsupport::FakeContainer> panel = MakeFake<testsupport::FakeContainer>();
  // The panel sits at 30,40 in the window. The point 5,5 taken from the panel becomes 35,45 in
  // client coordinates; taken from the window it stays 5,5.
  panel->position = {30, 40};
  panel->parent = window->Children();
  window->Children()->Append(panel);
  InterfacePtr<IPopupMenu> popup;
  // BuildPopup always builds into the window's own children, so the popup is built here directly
  // with the panel as its container.
  popup.QueryFrom(host.Build(static_cast<IComponentContainer*>(panel.Get()), popupElement).Get());
  ASSERT_TRUE(popup.IsSet());

  POINT client{0, 0};
  ClientToScreen(window->hwnd(), &client);
  struct Case {
    BOOL fromWindow;
    POINT expected;  // in client coordinates
  };
  for (const Case& c : {Case{FALSE, {35, 45}}, Case{TRUE, {5, 5}}}) {
    RECT placed{};
    DuringTracking measure([&] {
      // "#32768" is the window class Windows uses for menus. The rectangle must be read before
      // EndMenu, because the menu's window is gone afterwards.
      GetWindowRect(FindWindowA("#32768", nullptr), &placed);
      EndMenu();
    });
    const POINT at{5, 5};
    popup->Show(&at, c.fromWindow);
    EXPECT_EQ(placed.left, client.x + c.expected.x) << c.fromWindow;
    EXPECT_EQ(placed.top, client.y + c.expected.y) << c.fromWindow;
  }
  // The panel and the window's child list refer to each other, so the panel is taken out before
  // the test ends.
  window->Children()->RemoveAll();
}

TEST_F(PopupMenuTest, CancelClosesTheOpenMenuAndNeedsAWindow) {
  auto popup = BuildPopup(popupElement);
  HRESULT cancelled = E_FAIL;
  // cancelled starts as E_FAIL, so finding S_OK afterwards also proves that the callback ran while
  // Show was waiting.
  DuringTracking cancel([&] { cancelled = popup->Cancel(); });
  EXPECT_EQ(popup->Show(nullptr, FALSE), S_OK);
  EXPECT_EQ(cancelled, S_OK);

  // Clearing the owner succeeds, but from then on Cancel, Show and GetOwner fail until a component
  // is set again.
  EXPECT_EQ(popup->SetOwner(nullptr), S_OK);
  EXPECT_EQ(popup->Cancel(), E_FAIL);
  EXPECT_EQ(popup->Show(nullptr, FALSE), E_FAIL);
  IUnknown* owner = nullptr;
  EXPECT_EQ(popup->GetOwner(&owner), E_FAIL);
  // An owner must be a component.
  auto element = testsupport::Element("x");
  EXPECT_EQ(popup->SetOwner(element), E_FAIL);
  EXPECT_EQ(popup->SetOwner(window->AsUnknown()), S_OK);
}

TEST_F(PopupMenuTest, AShortcutKeyRunsItsItemWithoutShowingTheMenu) {
  auto popup = BuildPopup(popupElement);
  auto handler = FaceOf<IKeyHandler>(popup.Get());
  // host.made counts the components built so far. An unchanged count after the key release shows
  // that it is turned down before any item is built.
  const int madeBefore = host.made;

  // A release of the key, or another key, takes nothing.
  const KeyEvent released{'O', kModifierCtrl, 0, 1};
  EXPECT_EQ(handler->HandleKey(&released), E_FAIL);
  EXPECT_EQ(host.made, madeBefore);
  const KeyEvent other{'Q', kModifierCtrl, kKeyFlagDown, 1};
  EXPECT_EQ(handler->HandleKey(&other), E_FAIL);
  EXPECT_EQ(ChildCount(popup.Get()), 0);
  EXPECT_EQ(GetMenuItemCount(MenuOf(popup.Get())), 0);

  // Emptied so that the comparison covers what the O press raises and nothing left by the presses
  // before it.
  events.clear();
  // O with Ctrl matches "command+o". The item is built, run and removed without a menu on screen,
  // in the same event order as a choice made from an open menu.
  const KeyEvent open{'O', kModifierCtrl, kKeyFlagDown, 1};
  EXPECT_EQ(handler->HandleKey(&open), S_OK);
  EXPECT_THAT(events, ElementsAre("item.MenuOpening", "item.Activated", "item.MenuClosed"));
  EXPECT_EQ(ChildCount(popup.Get()), 0);

  // Items of nested menus count too; the modifiers must be equal.
  events.clear();
  // The function keys are numbered in sequence, so F1 plus 4 is F5, the shortcut of the nested
  // item.
  const KeyEvent f5{kKeyF1 + 4, 0, kKeyFlagDown, 1};
  EXPECT_EQ(handler->HandleKey(&f5), S_OK);
  EXPECT_THAT(events, ::testing::Contains("item.Activated"));
  // With Shift held the modifiers differ from the plain "f5" of the layout, so the key is left to
  // others.
  const KeyEvent shiftF5{kKeyF1 + 4, kModifierShift, kKeyFlagDown, 1};
  EXPECT_EQ(handler->HandleKey(&shiftF5), E_FAIL);
}

}  // namespace
