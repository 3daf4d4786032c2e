// Menus, menu groups and menu bars as containers: where members' entries go,
// groups passing their state to their members, menus telling nested menus
// that they open and close, and menu bars without a window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "MenuTestSupport.h"
#include "StagedBroker.h"
#include "core/com/FaceOf.h"
#include "interfaces/Component.h"
#include "interfaces/Events.h"
#include "interfaces/Menus.h"

using menutest::Attributes;
using menutest::CommandIds;
using menutest::ComponentOf;
using menutest::EntryText;
using menutest::EventLog;
using testsupport::FakeRef;
using testsupport::MakeFake;
using ::testing::ElementsAre;

namespace {

// Starts each test with a layout of one menu bar holding one menu, Edit. Tests first add elements
// to that layout and then build it; components are asked for only after the build, since
// ComponentOf looks up what was built for an element.
class MenuContainersTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::UseStagedBroker(); }

  LayoutElement* Add(LayoutElement* parent, const std::string& tag, const Attributes& attributes = {}) {
    return host.layout.Add(parent, tag, attributes);
  }
  LayoutElement* Item(LayoutElement* parent, const std::string& label) {
    return Add(parent, "menuitem", {{"label", label}});
  }
  // Builds the bar among the children of a window, which gives it an owner; the last test builds
  // it in a plain container to go without one.
  void BuildBar() { ASSERT_TRUE(host.Build(window->Children(), bar).IsSet()); }
  // Reads the Windows menu itself rather than the components, so a test sees what a user would.
  // The texts come in the order of the entries, and a hidden item is simply missing.
  std::vector<std::string> Texts(LayoutElement* menu) {
    HMENU handle = ComponentOf<IMenu>(menu)->GetMenuHandle();
    std::vector<std::string> texts;
    for (UINT id : CommandIds(handle)) texts.push_back(EntryText(handle, id));
    return texts;
  }

  // The order of these members matters: bar is made from host and edit from bar, and initialisers
  // run in the order of declaration.
  menutest::MenuHost host;
  FakeRef<menutest::WindowComponent> window = MakeFake<menutest::WindowComponent>();
  LayoutElement* bar = host.layout.Add(nullptr, "menubar");
  LayoutElement* edit = host.layout.Add(bar, "menu", {{"label", "Edit"}});
  std::vector<std::string> events;
};

TEST_F(MenuContainersTest, GroupMembersTakeTheirPlaceInTheGroupsMenu) {
  Item(edit, "Cut");
  LayoutElement* group = Add(edit, "menugroup");
  LayoutElement* copy = Item(group, "Copy");
  Item(group, "Paste");
  Item(edit, "Delete");
  BuildBar();
  EXPECT_THAT(Texts(edit), ElementsAre("Cut", "Copy", "Paste", "Delete"));
  // The group forwards the menu's handle and ids; it has no menu of its own.
  auto groupMenu = ComponentOf<IMenu>(group);
  EXPECT_EQ(groupMenu->GetMenuHandle(), ComponentOf<IMenu>(edit)->GetMenuHandle());
  // Five entries took one id each, counted from 10001, and the group took none, so the next one is
  // 10006. Asking through the group draws on the same run of ids as the menu.
  EXPECT_EQ(groupMenu->AllocateCommandId(), 10006u);  // Edit, Cut, Copy, Paste, Delete before

  // Hidden and shown again, a member goes back between its siblings.
  auto member = ComponentOf<IOstrelComponent>(copy);
  // Hiding takes the entry out of the Windows menu instead of greying it, so showing it again has
  // to work out its position anew from the siblings that are there.
  member->SetVisible(FALSE);
  EXPECT_THAT(Texts(edit), ElementsAre("Cut", "Paste", "Delete"));
  member->SetVisible(TRUE);
  EXPECT_THAT(Texts(edit), ElementsAre("Cut", "Copy", "Paste", "Delete"));
}

TEST_F(MenuContainersTest, AGroupPassesItsStateToItsMembersAndKeepsItsOwn) {
  LayoutElement* group = Add(edit, "menugroup");
  LayoutElement* copy = Item(group, "Copy");
  Item(group, "Paste");
  LayoutElement* hiddenGroup = Add(edit, "menugroup", {{"visible", "false"}});
  Item(hiddenGroup, "Never");
  BuildBar();
  EXPECT_THAT(Texts(edit), ElementsAre("Copy", "Paste"));

  auto state = ComponentOf<IOstrelComponent>(group);
  // E_FAIL does not mean that nothing happened: the members have taken the new state, while the
  // group's own stays as it was.
  EXPECT_EQ(state->SetVisible(FALSE), E_FAIL);
  EXPECT_TRUE(state->IsVisible());
  EXPECT_FALSE(ComponentOf<IOstrelComponent>(copy)->IsVisible());
  EXPECT_THAT(Texts(edit), ElementsAre());
  // The group still counts as visible, so this call changes nothing and is not passed on; Copy and
  // Paste stay hidden.
  EXPECT_EQ(state->SetVisible(TRUE), S_OK);  // unchanged: nothing to do
  EXPECT_THAT(Texts(edit), ElementsAre());

  EXPECT_EQ(state->SetEnabled(FALSE), E_FAIL);
  EXPECT_TRUE(state->IsEnabled());
  EXPECT_FALSE(ComponentOf<IOstrelComponent>(copy)->IsEnabled());
}

TEST_F(MenuContainersTest, AnInsertedGroupPutsNewMembersAfterItsOwn) {
  Item(edit, "Cut");
  LayoutElement* outer = Add(edit, "menugroup");
  LayoutElement* inner = Add(outer, "menugroup");
  Item(inner, "Copy");
  Item(edit, "Delete");
  BuildBar();
  auto entry = ComponentOf<IMenuEntry>(outer);
  EXPECT_FALSE(ComponentOf<IMenuGroup>(inner)->IsInserted());
  // Passes through outer to the nested group. The entries are in the menu since the build and are
  // not doubled by this, as the single Copy in the list below shows.
  EXPECT_EQ(entry->InsertEntries(), S_OK);
  EXPECT_TRUE(ComponentOf<IMenuGroup>(outer)->IsInserted());
  EXPECT_TRUE(ComponentOf<IMenuGroup>(inner)->IsInserted());

  // Inner: outer's next position (Cut, then outer's one member) + its own
  // members but the new one.
  LayoutElement* paste = host.layout.Add(nullptr, "menuitem", {{"label", "Paste"}});
  // An element without a parent in the layout is built straight into the container of a live
  // component, the way an entry is added at run time. Paste goes to index 2, after Copy and ahead
  // of Delete, although Delete was there first.
  ASSERT_TRUE(host.Build(ComponentOf<IComponentContainer>(inner).Get(), paste).IsSet());
  EXPECT_THAT(Texts(edit), ElementsAre("Cut", "Copy", "Paste", "Delete"));

  EXPECT_EQ(entry->RemoveEntries(), S_OK);
  EXPECT_FALSE(ComponentOf<IMenuGroup>(inner)->IsInserted());
}

// A list that fills at run time (recent files) is a group in its menu, with
// the menu's fixed items after it.
TEST_F(MenuContainersTest, AMemberAddedLaterTakesItsGroupsPlaceAmongTheBuiltEntries) {
  struct Case {
    const char* layout;
    std::vector<std::string> built;
    std::vector<std::string> afterwards;
  };
  const Case cases[] = {
      {"a group between items", {"Cut", "Copy", "Delete"}, {"Cut", "Copy", "Paste", "Delete"}},
      {"an empty group", {"Cut", "Delete"}, {"Cut", "Paste", "Delete"}},
      {"after a hidden item", {"Delete"}, {"Paste", "Delete"}},
      {"a group in a group", {"Cut", "Copy", "Delete"}, {"Cut", "Paste", "Copy", "Delete"}},
      {"a group last", {"Cut", "Copy"}, {"Cut", "Copy", "Paste"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const std::string layout = c.layout;
    // Each case gets its own host, so no entries or ids carry over from the case before; the
    // fixture's layout is not used here.
    menutest::MenuHost menus;
    LayoutElement* menubar = menus.layout.Add(nullptr, "menubar");
    LayoutElement* menu = menus.layout.Add(menubar, "menu", {{"label", "Edit"}});
    const auto item = [&](LayoutElement* parent, const char* label, const Attributes& more = {}) {
      Attributes attributes = more;
      attributes.push_back({"label", label});
      menus.layout.Add(parent, "menuitem", attributes);
    };
    LayoutElement* group = nullptr;
    // A hidden Cut has no entry in the Windows menu, so it must not count towards the position:
    // Paste then goes to index 0, not 1.
    item(menu, "Cut", layout == "after a hidden item" ? Attributes{{"visible", "false"}} : Attributes{});
    if (layout == "a group in a group") {
      LayoutElement* outer = menus.layout.Add(menu, "menugroup");
      // The inner group is added ahead of Copy, so its later member belongs before Copy: Cut,
      // Paste, Copy, Delete. Appending to the end of the outer group would give Cut, Copy, Paste,
      // Delete.
      group = menus.layout.Add(outer, "menugroup");
      item(outer, "Copy");
    } else {
      group = menus.layout.Add(menu, "menugroup");
      if (layout == "a group between items" || layout == "a group last") item(group, "Copy");
    }
    if (layout != "a group last") item(menu, "Delete");
    auto owner = MakeFake<menutest::WindowComponent>();
    ASSERT_TRUE(menus.Build(owner->Children(), menubar).IsSet());
    // Fetched once and read again after the addition: the menu is changed in place and keeps its
    // handle.
    HMENU handle = ComponentOf<IMenu>(menu)->GetMenuHandle();
    const auto texts = [&] {
      std::vector<std::string> shown;
      for (UINT id : CommandIds(handle)) shown.push_back(EntryText(handle, id));
      return shown;
    };
    EXPECT_EQ(texts(), c.built);
    LayoutElement* paste = menus.layout.Add(nullptr, "menuitem", {{"label", "Paste"}});
    ASSERT_TRUE(menus.Build(ComponentOf<IComponentContainer>(group).Get(), paste).IsSet());
    // Read without opening the menu first, so the place must be right as soon as the member is
    // added.
    EXPECT_EQ(texts(), c.afterwards);
  }
}

// A separator shows only where it divides entries: not first, not last, not
// after another shown separator; a group that fills later (recent files)
// brings back the separator it needs when the menu next opens. The layouts
// read "-" a separator, "[" and "]" a group (the last one gets "R" later),
// a "~" after a name hidden by the layout.
TEST_F(MenuContainersTest, SeparatorsShowOnlyBetweenEntries) {
  struct Case {
    const char* layout;
    std::vector<std::string> built;
    std::vector<std::string> filled;
  };
  // In "Cut - Copy~ - Paste [ ]" the hidden Copy leaves two separators side by side, of which one
  // shows. In "Cut [ - ] - Paste" the group's own separator precedes R and the outer one follows
  // it, so filling the group brings out both. In "Cut -~ [ ] Paste" the separator is hidden by the
  // layout and stays so, even where it would divide entries.
  const Case cases[] = {
      {"Save - [ ] - Exit", {"Save", "-", "Exit"}, {"Save", "-", "R", "-", "Exit"}},
      {"[ ] - Cut -", {"Cut"}, {"R", "-", "Cut"}},
      {"Cut - [ ]", {"Cut"}, {"Cut", "-", "R"}},
      {"Cut - - [ ] Paste", {"Cut", "-", "Paste"}, {"Cut", "-", "R", "Paste"}},
      {"Cut - Copy~ - Paste [ ]", {"Cut", "-", "Paste"}, {"Cut", "-", "Paste", "R"}},
      {"Cut [ - ] - Paste", {"Cut", "-", "Paste"}, {"Cut", "-", "R", "-", "Paste"}},
      {"Cut -~ [ ] Paste", {"Cut", "Paste"}, {"Cut", "R", "Paste"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    menutest::MenuHost menus;
    LayoutElement* menubar = menus.layout.Add(nullptr, "menubar");
    LayoutElement* menu = menus.layout.Add(menubar, "menu", {{"label", "Edit"}});
    // The open containers, innermost last; new elements go into the last one. A "]" closes the
    // group here, but the group variable keeps pointing to it, for the filling later on.
    std::vector<LayoutElement*> parents = {menu};
    LayoutElement* group = nullptr;
    std::istringstream words(c.layout);
    for (std::string word; words >> word;) {
      if (word == "[") {
        group = menus.layout.Add(parents.back(), "menugroup");
        parents.push_back(group);
        continue;
      }
      if (word == "]") {
        parents.pop_back();
        continue;
      }
      Attributes attributes;
      // Stripped before the word is compared with "-", so that "-~" is read as a hidden separator
      // and not as an item's label.
      if (word.back() == '~') {
        word.pop_back();
        attributes.push_back({"visible", "false"});
      }
      if (word == "-") {
        menus.layout.Add(parents.back(), "menuseparator", attributes);
        continue;
      }
      attributes.push_back({"label", word});
      menus.layout.Add(parents.back(), "menuitem", attributes);
    }
    auto owner = MakeFake<menutest::WindowComponent>();
    ASSERT_TRUE(menus.Build(owner->Children(), menubar).IsSet());
    HMENU handle = ComponentOf<IMenu>(menu)->GetMenuHandle();
    const auto entries = [&] {
      std::vector<std::string> shown;
      const int count = GetMenuItemCount(handle);
      for (int i = 0; i < count; ++i) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID;
        // Looks entries up by position, since separators have no text to be found by and their
        // places are what is being tested.
        GetMenuItemInfoA(handle, static_cast<UINT>(i), TRUE, &info);
        shown.push_back(info.fType & MFT_SEPARATOR ? "-" : EntryText(handle, info.wID));
      }
      return shown;
    };
    // The menu has not been opened yet, so the build alone must have put the separators right.
    EXPECT_EQ(entries(), c.built);
    LayoutElement* recent = menus.layout.Add(nullptr, "menuitem", {{"label", "R"}});
    ASSERT_TRUE(menus.Build(ComponentOf<IComponentContainer>(group).Get(), recent).IsSet());
    ComponentOf<IMenuListener>(menu)->MenuOpening(nullptr);  // as WM_INITMENUPOPUP
    EXPECT_EQ(entries(), c.filled);
    // Emptied again, the separators go again.
    ComponentOf<IComponentContainer>(group)->RemoveAll();
    ComponentOf<IMenuListener>(menu)->MenuOpening(nullptr);
    EXPECT_EQ(entries(), c.built);
  }
}

TEST_F(MenuContainersTest, AMenuTellsItsListenersThenItsNestedMenus) {
  LayoutElement* more = Add(edit, "menu", {{"label", "More"}});
  Item(more, "Deep");
  BuildBar();
  // Both logs write to the same vector, which makes the order between the two menus visible.
  auto outerLog = MakeFake<EventLog>("edit", &events);
  auto innerLog = MakeFake<EventLog>("more", &events);
  ComponentOf<IEventSource>(edit)->AddListener(outerLog);
  ComponentOf<IEventSource>(more)->AddListener(innerLog);

  auto listener = ComponentOf<IMenuListener>(edit);
  // Only Edit is told; what the log of More records has come down through Edit, after Edit's own
  // listener.
  listener->MenuOpening(nullptr);
  listener->MenuClosed(nullptr);
  EXPECT_THAT(events, ElementsAre("edit.MenuOpening", "more.MenuOpening", "edit.MenuClosed", "more.MenuClosed"));
  // More names itself as the sender, not the menu that told it. The comparison uses the COM
  // identity, because pointers to different interfaces of one object may differ.
  EXPECT_EQ(innerLog->lastSender, IdentityOf(ComponentOf<IMenu>(more).Get()));

  // A nested menu is owner-drawn; the bar's own menus are drawn by Windows.
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE;
  HMENU editMenu = ComponentOf<IMenu>(edit)->GetMenuHandle();
  GetMenuItemInfoA(editMenu, 0, TRUE, &info);
  EXPECT_EQ(info.fType & MFT_OWNERDRAW, static_cast<UINT>(MFT_OWNERDRAW));
  // Item 0 of the window's own menu is Edit, so this also relies on the build having attached the
  // bar to the window.
  GetMenuItemInfoA(GetMenu(window->hwnd()), 0, TRUE, &info);
  EXPECT_EQ(info.fType & MFT_OWNERDRAW, 0u);
}

TEST_F(MenuContainersTest, AMenuBarWithoutOwnerStaysOffAnyWindow) {
  auto container = MakeFake<testsupport::FakeContainer>();
  auto built = host.Build(static_cast<IComponentContainer*>(container.Get()), bar);
  ASSERT_TRUE(built.IsSet());
  auto menuBar = FaceOf<IMenuBar>(built.Get());
  IUnknown* owner = nullptr;
  EXPECT_EQ(menuBar->GetOwner(&owner), E_FAIL);
  // A null out pointer gets the same E_FAIL, not E_POINTER.
  EXPECT_EQ(menuBar->GetOwner(nullptr), E_FAIL);
  EXPECT_EQ(window->attachedBar, nullptr);
  // Without an owner the bar still has a Windows menu of its own; it is just not attached to a
  // window.
  EXPECT_NE(FaceOf<IMenu>(built.Get())->GetMenuHandle(), nullptr);
  // Takes the bar out of the container while this test still holds both.
  static_cast<IComponentContainer*>(container.Get())->RemoveAll();
}

}  // namespace
