// Menu items in a window's menu bar: command ids, labels with mnemonics and
// shortcuts, visibility and enabling of their Win32 entries, commands and
// their events, toggle and radio items.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "StagedBroker.h"
#include "TestText.h"
#include "core/com/FaceOf.h"
#include "core/text/SystemText.h"
#include "core/text/TextFunctions.h"
#include "interfaces/Activatable.h"
#include "interfaces/Component.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/FullControlFaces.h"
#include "interfaces/Input.h"
#include "interfaces/MenuItems.h"
#include "interfaces/RadioGroupFaces.h"

using menutest::Attributes;
using menutest::CommandIds;
using menutest::ComponentOf;
using menutest::EntryState;
using menutest::EntryText;
using menutest::EventLog;
using testsupport::FakeRef;
using testsupport::MakeFake;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A window with a menu bar holding one menu "File", whose items a test adds.
class MenuItemsTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::UseStagedBroker(); }

  // Only adds the element to the layout under "File"; the item gets its component when BuildBar
  // runs, so ComponentOf on the returned element is for use after the build. The order of the
  // calls is the order of the items in the menu.
  LayoutElement* Item(const std::string& tag, const Attributes& attributes) {
    return host.layout.Add(file, tag, attributes);
  }
  // Builds the bar; true when every element was built.
  bool BuildBar() { return host.Build(window->Children(), bar).IsSet(); }
  // Dereferences the component without a check, so it can be called only once BuildBar has built
  // "File".
  HMENU FileMenu() { return ComponentOf<IMenu>(file)->GetMenuHandle(); }
  // Reads the texts from the Win32 menu in entry order, where Label asks the component; tests that
  // use both show that the two agree. A hidden item has no entry and so no text here.
  std::vector<std::string> EntryTexts() {
    std::vector<std::string> texts;
    for (UINT id : CommandIds(FileMenu())) texts.push_back(EntryText(FileMenu(), id));
    return texts;
  }
  std::string Label(IKSOXmlElement* element) {
    InterfacePtr<ITextObject> text;
    ComponentOf<ITextProperty>(element)->GetText(text.Receive());
    return testsupport::Narrow(text.Get());
  }
  // The listener of the component's events.
  FakeRef<EventLog> Listen(IKSOXmlElement* element, const std::string& name) {
    auto listener = MakeFake<EventLog>(name, &events);
    ComponentOf<IEventSource>(element)->AddListener(listener);
    return listener;
  }
  // Finds the item's entry by its item data, which holds the component's IUnknown pointer. The
  // search covers the entries present now, so a hidden item, having none, gives -1.
  long CommandIdOf(IKSOXmlElement* element) {
    InterfacePtr<IUnknown> component;
    element->GetComponent(component.Receive());
    for (UINT id : CommandIds(FileMenu())) {
      MENUITEMINFOA info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_DATA;
      GetMenuItemInfoA(FileMenu(), id, FALSE, &info);
      if (reinterpret_cast<IUnknown*>(info.dwItemData) == component.Get()) return static_cast<long>(id);
    }
    return -1;
  }

  // Must stay ahead of the other members: bar and file are initialized through host.layout, and
  // file also needs bar. Destruction runs in reverse, so the window goes before the host whose
  // builder and site its children were made with.
  menutest::MenuHost host;
  FakeRef<menutest::WindowComponent> window = MakeFake<menutest::WindowComponent>();
  LayoutElement* bar = host.layout.Add(nullptr, "menubar");
  LayoutElement* file = host.layout.Add(bar, "menu", {{"label", "&File"}});
  std::vector<std::string> events;
};

TEST_F(MenuItemsTest, AMenuBarHandsOutIdsFrom10001InDocumentOrder) {
  host.layout.ChildrenOf(bar);  // "File" is the first of three menus of four items
  LayoutElement* menus[] = {file, host.layout.Add(bar, "menu", {{"label", "Edit"}}),
                             host.layout.Add(bar, "menu", {{"label", "View"}})};
  for (LayoutElement* menu : menus) {
    for (int i = 0; i < 4; ++i) host.layout.Add(menu, "menuitem", {{"label", "item " + std::to_string(i)}});
  }
  ASSERT_TRUE(BuildBar());

  HMENU menuBar = GetMenu(window->hwnd());
  ASSERT_EQ(menuBar, ComponentOf<IMenu>(bar)->GetMenuHandle());
  // Each menu takes an id for itself and then one for each of its items before the next menu
  // starts: File 10001 with 10002 to 10005, Edit 10006 with 10007 to 10010, View 10011 with 10012
  // to 10015.
  EXPECT_THAT(CommandIds(menuBar), ElementsAre(10001u, 10006u, 10011u));
  EXPECT_THAT(CommandIds(GetSubMenu(menuBar, 0)), ElementsAre(10002u, 10003u, 10004u, 10005u));
  EXPECT_THAT(CommandIds(GetSubMenu(menuBar, 2)), ElementsAre(10012u, 10013u, 10014u, 10015u));
  // Windows draws the bar's own entries, with their labels and marks.
  EXPECT_EQ(EntryText(menuBar, 10001), "&File");
  // The bar and its menus draw from one sequence: three menus of one plus four ids used 10001 to
  // 10015, so a request through File gets 10016 and not an id next to File's own items.
  EXPECT_EQ(ComponentOf<IMenu>(file)->AllocateCommandId(), 10016u);

  // GetOwner hands out a reference in a raw pointer, hence the Release below. Identities are
  // compared because two interface pointers to one object may differ in value.
  IUnknown* owner = nullptr;
  ASSERT_EQ(ComponentOf<IMenuBar>(bar)->GetOwner(&owner), S_OK);
  EXPECT_EQ(IdentityOf(owner), window->AsUnknown());
  owner->Release();
}

TEST_F(MenuItemsTest, LabelsKeepTheirMnemonicAndShowTheShortcutAfterATab) {
  // With both attributes given, label wins and text is not shown; the second item has only text,
  // which then serves as its label.
  LayoutElement* open = Item("menuitem", {{"label", "&Open"}, {"shortcutkey", "command+o"}, {"text", "unused"}});
  LayoutElement* save = Item("menuitem", {{"text", "&&Save &As"}});
  ASSERT_TRUE(BuildBar());

  EXPECT_EQ(Label(open), "&Open\tCtrl+O");
  EXPECT_EQ(Label(save), "&&Save &As");
  EXPECT_THAT(EntryTexts(), ElementsAre("&Open\tCtrl+O", "&&Save &As"));
  auto mnemonic = ComponentOf<IMnemonicTargetFull>(open);
  EXPECT_EQ(mnemonic->GetMnemonic(), 0);
  // Mnemonics are counted in the label without its marks: "&&Save &As" reads "&Save As", where the
  // A stands at index 6.
  EXPECT_EQ(ComponentOf<IMnemonicTargetFull>(save)->GetMnemonic(), 6);

  ULONG key = 0;
  ULONG modifiers = 0;
  auto shortcut = ComponentOf<IShortcutKey>(open);
  ASSERT_EQ(shortcut->GetShortcutKey(&key, &modifiers), S_OK);
  // The layout's "command" comes back as the Ctrl modifier and the key as a lower-case letter,
  // though the label shows "Ctrl+O".
  EXPECT_EQ(key, static_cast<ULONG>('o'));
  EXPECT_EQ(modifiers, kModifierCtrl);
  EXPECT_EQ(shortcut->GetShortcutKey(nullptr, &modifiers), E_INVALIDARG);
  EXPECT_EQ(ComponentOf<IShortcutKey>(save)->GetShortcutKey(&key, &modifiers), E_FAIL);
  InterfacePtr<ITextObject> written;
  ASSERT_EQ(ComponentOf<IShortcutText>(open)->GetShortcutText(written.Receive()), S_OK);
  EXPECT_EQ(testsupport::Narrow(written.Get()), "command+o");

  // The mark goes before a shown character of the label's own part.
  EXPECT_EQ(mnemonic->SetMnemonic(4), E_FAIL);
  // The label's own part is "Open", indexes 0 to 3, so 4 would fall on the tab before the
  // shortcut; -1, which stands for no mark elsewhere, is refused as well.
  EXPECT_EQ(mnemonic->SetMnemonic(-1), E_FAIL);
  EXPECT_EQ(mnemonic->SetMnemonic(1), S_OK);
  EXPECT_EQ(Label(open), "O&pen\tCtrl+O");

  // The same key again leaves the label alone; another one rewrites it.
  ComponentOf<ITextProperty>(open)->SetText(testsupport::MakeText("Renamed").Get());
  // SetText replaced the whole stored label, shortcut part included. The item still holds Ctrl+O,
  // so setting the same key changes nothing and the label stays without a tab part.
  EXPECT_EQ(shortcut->SetShortcutKey('o', kModifierCtrl), S_OK);
  EXPECT_EQ(Label(open), "Renamed");
  EXPECT_EQ(shortcut->SetShortcutKey(kKeyF10, kModifierAlt | kModifierShift), S_OK);
  EXPECT_EQ(Label(open), "Renamed\tAlt+Shift+F10");
  EXPECT_THAT(EntryTexts(), ElementsAre("Renamed\tAlt+Shift+F10", "&&Save &As"));
  // A key without a text is refused and nothing changes.
  EXPECT_EQ(shortcut->SetShortcutKey(kKeyLeft, 0), E_FAIL);
  EXPECT_EQ(Label(open), "Renamed\tAlt+Shift+F10");
  // Key 0 with no modifiers clears the shortcut, and the tab part goes with it.
  EXPECT_EQ(shortcut->SetShortcutKey(0, 0), S_OK);
  EXPECT_EQ(Label(open), "Renamed");
}

TEST_F(MenuItemsTest, AnOversizedLabelIsCutToTheSystemTextBoundAndReported) {
  // The layout text is three times the bound; the later text exceeds it by one character, the
  // shortest that has to be cut.
  LayoutElement* huge = Item("menuitem", {{"label", std::string(3 * kMaxSystemTextLength, 'x')}});
  ASSERT_TRUE(BuildBar());

  EXPECT_EQ(Label(huge), std::string(kMaxSystemTextLength, 'x'));
  ASSERT_EQ(host.fakes.errors->reports.size(), 1u);
  EXPECT_EQ(host.fakes.errors->reports[0].message,
            "Text cut to " + std::to_string(kMaxSystemTextLength) + " characters - label");
  // A text the manager gives later is bounded too.
  auto text = ComponentOf<ITextProperty>(huge);
  InterfacePtr<ITextObject> longer;
  ASSERT_EQ(CreateTextFromString(std::string(kMaxSystemTextLength + 1, 'y').c_str(), longer.Receive()), S_OK);
  ASSERT_EQ(text->SetText(longer.Get()), S_OK);
  EXPECT_EQ(Label(huge), std::string(kMaxSystemTextLength, 'y'));
  EXPECT_EQ(host.fakes.errors->reports.size(), 2u);
}

TEST_F(MenuItemsTest, AShortcutThatNamesNoKeyIsReportedAndFailsTheItem) {
  // An attribute that is present but empty counts as a wrong value, unlike an absent one, which
  // "Fine" shows to be allowed. A lone "+" joins no names, so it gives no key either.
  Item("menuitem", {{"label", "Empty"}, {"shortcutkey", ""}});
  Item("menuitem", {{"label", "Plus"}, {"shortcutkey", "+"}});
  Item("menuitem", {{"label", "Fine"}});
  BuildBar();

  // Each item reports its value, and the builder then names the item it left out.
  EXPECT_THAT(host.fakes.errors->Messages(),
              ElementsAre("control menuitem has incorrect or invalid value for shortcutkey",
                          "Failed to configure element - menuitem (label \"Empty\") in menu (label \"&File\")",
                          "control menuitem has incorrect or invalid value for shortcutkey",
                          "Failed to configure element - menuitem (label \"Plus\") in menu (label \"&File\")"));
  // The failed items were taken out again, with their entries.
  EXPECT_THAT(EntryTexts(), ElementsAre("Fine"));
}

TEST_F(MenuItemsTest, HidingAnItemTakesItsEntryOutAndShowingPutsItBackInPlace) {
  LayoutElement* a = Item("menuitem", {{"label", "A"}});
  LayoutElement* b = Item("menuitem", {{"label", "B"}});
  LayoutElement* c = Item("menuitem", {{"label", "C"}});
  LayoutElement* hidden = Item("menuitem", {{"label", "Hidden"}, {"visible", "false"}});
  LayoutElement* disabled = Item("menuitem", {{"label", "Disabled"}, {"enabled", "false"}});
  ASSERT_TRUE(BuildBar());
  EXPECT_THAT(EntryTexts(), ElementsAre("A", "B", "C", "Disabled"));
  EXPECT_EQ(EntryState(FileMenu(), CommandIdOf(disabled)) & MFS_GRAYED, static_cast<UINT>(MFS_GRAYED));
  EXPECT_FALSE(ComponentOf<IOstrelComponent>(hidden)->IsVisible());

  // Ids are kept from before the change: hiding B must take out its entry without renumbering its
  // neighbours.
  const long idA = CommandIdOf(a);
  const long idC = CommandIdOf(c);
  auto itemB = ComponentOf<IOstrelComponent>(b);
  EXPECT_EQ(itemB->SetVisible(FALSE), S_OK);
  EXPECT_THAT(EntryTexts(), ElementsAre("A", "C", "Disabled"));
  EXPECT_EQ(CommandIdOf(a), idA);
  EXPECT_EQ(CommandIdOf(c), idC);

  // Disabled while hidden: it comes back grayed.
  EXPECT_EQ(itemB->SetEnabled(FALSE), S_OK);
  EXPECT_EQ(itemB->SetVisible(TRUE), S_OK);
  EXPECT_THAT(EntryTexts(), ElementsAre("A", "B", "C", "Disabled"));
  EXPECT_EQ(EntryState(FileMenu(), CommandIdOf(b)) & MFS_GRAYED, static_cast<UINT>(MFS_GRAYED));
  EXPECT_EQ(itemB->SetEnabled(TRUE), S_OK);
  EXPECT_EQ(EntryState(FileMenu(), CommandIdOf(b)) & MFS_GRAYED, 0u);

  // One hidden from the start goes in after its visible predecessors.
  EXPECT_EQ(ComponentOf<IOstrelComponent>(hidden)->SetVisible(TRUE), S_OK);
  // Hidden lands at its layout position, after C and before Disabled, not at the end of the menu.
  EXPECT_THAT(EntryTexts(), ElementsAre("A", "B", "C", "Hidden", "Disabled"));
}

TEST_F(MenuItemsTest, ActivateTellsTheListenersOnlyWhileTheItemIsVisibleAndEnabled) {
  LayoutElement* open = Item("menuitem", {{"label", "Open"}});
  ASSERT_TRUE(BuildBar());
  auto listener = Listen(open, "open");
  auto activatable = ComponentOf<IActivatable>(open);

  EXPECT_EQ(ComponentOf<IShortcutText>(open)->Invoke(), S_OK);
  EXPECT_THAT(events, ElementsAre("open.Activated"));
  // Raw pointers are compared, so the sender has to be the item's IActivatable face itself and not
  // another interface of the same object.
  EXPECT_EQ(listener->lastSender, static_cast<IUnknown*>(activatable.Get()));

  auto component = ComponentOf<IOstrelComponent>(open);
  component->SetEnabled(FALSE);
  EXPECT_EQ(activatable->Activate(), E_FAIL);
  // Enabled again before hiding, so that the second refusal can come only from the item being
  // hidden.
  component->SetEnabled(TRUE);
  component->SetVisible(FALSE);
  EXPECT_EQ(activatable->Activate(), E_FAIL);
  EXPECT_THAT(events, ElementsAre("open.Activated"));
}

TEST_F(MenuItemsTest, AToggleItemShowsItsStateInLabelAndCheckMark) {
  // With a text for each state, the label shows the text of the current state instead of "Grid",
  // and the shortcut part follows it.
  LayoutElement* grid = Item("menutoggleitem", {{"label", "Grid"}, {"enabledontext", "Grid &on"},
                                                  {"enabledofftext", "Grid off"}, {"initialstate", "true"},
                                                  {"shortcutkey", "command+g"}});
  LayoutElement* plain = Item("menutoggleitem", {{"label", "Plain"}});
  ASSERT_TRUE(BuildBar());
  auto toggle = ComponentOf<IToggleStateFull>(grid);
  auto listener = Listen(grid, "grid");

  EXPECT_EQ(toggle->GetState(), 1);
  EXPECT_EQ(Label(grid), "Grid &on\tCtrl+G");
  EXPECT_EQ(EntryState(FileMenu(), CommandIdOf(grid)) & MFS_CHECKED, static_cast<UINT>(MFS_CHECKED));
  EXPECT_EQ(ComponentOf<IToggleState>(plain)->GetState(), 0);
  EXPECT_EQ(Label(plain), "Plain");

  // Invoke flips the state, here 1 to 0, and label, check mark and event all have to follow the
  // one call.
  EXPECT_EQ(ComponentOf<IShortcutText>(grid)->Invoke(), S_OK);
  EXPECT_EQ(toggle->GetState(), 0);
  EXPECT_THAT(events, ElementsAre("grid.StateChanged"));
  EXPECT_EQ(listener->lastState, 0);
  EXPECT_EQ(Label(grid), "Grid off\tCtrl+G");
  EXPECT_EQ(EntryState(FileMenu(), CommandIdOf(grid)) & MFS_CHECKED, 0u);

  // Quietly: no event.
  EXPECT_EQ(toggle->SetState(1), S_OK);
  EXPECT_EQ(EntryState(FileMenu(), CommandIdOf(grid)) & MFS_CHECKED, static_cast<UINT>(MFS_CHECKED));
  // Changing to the state it already has succeeds without an event, so the log still holds only
  // the one from Invoke.
  EXPECT_EQ(toggle->ChangeState(1), S_OK);
  EXPECT_THAT(events, ElementsAre("grid.StateChanged"));

  ComponentOf<IOstrelComponent>(grid)->SetEnabled(FALSE);
  EXPECT_EQ(toggle->ChangeState(0), E_FAIL);
  EXPECT_EQ(toggle->GetState(), 1);
  // Hidden and shown again, the entry keeps its check mark.
  ComponentOf<IOstrelComponent>(grid)->SetVisible(FALSE);
  ComponentOf<IOstrelComponent>(grid)->SetVisible(TRUE);
  EXPECT_EQ(EntryState(FileMenu(), CommandIdOf(grid)) & (MFS_CHECKED | MFS_GRAYED),
            static_cast<UINT>(MFS_CHECKED | MFS_GRAYED));
}

TEST_F(MenuItemsTest, RadioItemsOfAMenuKeepOneItemOn) {
  LayoutElement* small = Item("menuradioitem", {{"label", "Small"}, {"initialstate", "true"}});
  LayoutElement* large = Item("menuradioitem", {{"label", "Large"}});
  ASSERT_TRUE(BuildBar());
  auto smallState = ComponentOf<IToggleStateFull>(small);
  auto largeState = ComponentOf<IToggleStateFull>(large);
  Listen(small, "small");
  Listen(large, "large");
  InterfacePtr<IRadioGroup> group;
  // The menu itself is the radio group: the item's group is the IRadioGroup face of "File".
  ASSERT_EQ(ComponentOf<IRadioGroupMember>(large)->GetGroup(group.Receive()), S_OK);
  EXPECT_EQ(group.Get(), ComponentOf<IRadioGroup>(file).Get());

  // Large goes on and the group switches Small off in the same call, so one item is on before and
  // after.
  EXPECT_EQ(ComponentOf<IShortcutText>(large)->Invoke(), S_OK);
  EXPECT_EQ(largeState->GetState(), 1);
  EXPECT_EQ(smallState->GetState(), 0);
  EXPECT_EQ(EntryState(FileMenu(), CommandIdOf(small)) & MFS_CHECKED, 0u);
  EXPECT_EQ(EntryState(FileMenu(), CommandIdOf(large)) & MFS_CHECKED, static_cast<UINT>(MFS_CHECKED));
  // The item switched off by the group is told nothing.
  EXPECT_THAT(events, ElementsAre("large.StateChanged"));

  // For a toggle item this would switch it off. Here that would leave the group with no item on,
  // so both Invoke and ChangeState(0) fail and the state stays 1.
  EXPECT_EQ(ComponentOf<IShortcutText>(large)->Invoke(), E_FAIL);
  EXPECT_EQ(largeState->ChangeState(0), E_FAIL);
  EXPECT_EQ(largeState->GetState(), 1);
  EXPECT_THAT(events, ElementsAre("large.StateChanged"));
}

TEST_F(MenuItemsTest, SeparatorsAreEntriesOfTheirOwnType) {
  Item("menuitem", {{"label", "A"}});
  LayoutElement* separator = Item("menuseparator", {});
  Item("menuseparator", {{"visible", "false"}});
  Item("menuitem", {{"label", "B"}});
  ASSERT_TRUE(BuildBar());
  // A, the visible separator and B; the separator hidden from the start has no entry.
  ASSERT_EQ(GetMenuItemCount(FileMenu()), 3);
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE;
  GetMenuItemInfoA(FileMenu(), 1, TRUE, &info);
  EXPECT_EQ(info.fType & MFT_SEPARATOR, static_cast<UINT>(MFT_SEPARATOR));
  ComponentOf<IOstrelComponent>(separator)->SetVisible(FALSE);
  EXPECT_EQ(GetMenuItemCount(FileMenu()), 2);
}

TEST_F(MenuItemsTest, AnItemWithoutAMenuAboveItFailsToConfigure) {
  LayoutElement* lone = host.layout.Add(nullptr, "menuitem", {{"label", "Lone"}});
  // The element has no parent and is built into a bare container, so there is no menu to give the
  // item an entry or an id; building ends with an empty holder.
  auto container = MakeFake<testsupport::FakeContainer>();
  EXPECT_FALSE(host.Build(static_cast<IComponentContainer*>(container.Get()), lone).IsSet());
}

}  // namespace
