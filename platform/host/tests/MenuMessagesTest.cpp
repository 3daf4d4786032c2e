// The window side of framework menus: a window's menu messages reach the
// components named by the entries' item data, and nothing else does.
#include <gtest/gtest.h>

#include "ComSupport.h"
#include "FakeContainer.h"
#include "WindowingFixtures.h"
#include "windows/HostedWindow.h"
#include "routing/MenuMessages.h"
#include "interfaces/Events.h"
#include "interfaces/MenuItems.h"

namespace {

using hosttest::Log;
using hosttest::TestWindow;

// A menu entry's component: logs "<name> <call>"; a menu's holds its items
// as children, an item may carry a shortcut key.
class EntryProbe final : public MultiInterfaceObject<IOwnerDrawItem, IShortcutText, IShortcutKey, IMenuListener,
                                                     testsupport::FakeChildList> {
 public:

  // The fixed size is what the test later expects to find in the MEASUREITEMSTRUCT.
  HRESULT STDMETHODCALLTYPE Measure(HWND, SIZE* size) override {
    Write("measure");
    *size = {60, 18};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Draw(HWND, const DRAWITEMSTRUCT*) override { return Write("draw"); }
  HRESULT STDMETHODCALLTYPE SetShortcutText(ITextObject*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetShortcutText(ITextObject**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke() override { return Write("invoke"); }
  HRESULT STDMETHODCALLTYPE SetShortcutKey(ULONG, ULONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetShortcutKey(ULONG* code, ULONG* modifiers) override {
    *code = key;
    *modifiers = keyModifiers;
    // Key 0 stands for an entry without a shortcut.
    return key ? S_OK : E_FAIL;
  }
  // The menu passed must be this very object; another one logs "?" and so breaks the expected log.
  HRESULT STDMETHODCALLTYPE MenuOpening(IUnknown* menu) override { return Write(menu == Unknown() ? "opening" : "?"); }
  HRESULT STDMETHODCALLTYPE MenuClosed(IUnknown* menu) override { return Write(menu == Unknown() ? "closed" : "?"); }

  // The class has several interface bases, so the cast settles which IUnknown is meant. The same
  // pointer serves as item data and for the comparison in MenuOpening and MenuClosed.
  IUnknown* Unknown() { return static_cast<AggregatableObject*>(this); }
  std::string name;
  Log* log = nullptr;
  ULONG key = 0;
  ULONG keyModifiers = 0;

 private:
  // Needs `log` to be set, which SetUp does right after making each probe. The S_OK lets the
  // interface methods return the call directly.
  HRESULT Write(const char* call) {
    log->push_back(name + " " + call);
    return S_OK;
  }
};

struct MenuMessagesTest : ::testing::Test {
  void SetUp() override {
    window = InterfacePtr<TestWindow>::Adopt(TestWindow::Create(&log));
    for (auto* probe : {&menu, &item}) {
      MakeObject(*probe);
      (*probe)->log = &log;
    }
    menu->name = "menu";
    item->name = "item";
    // A bar with one framework menu holding one owner-drawn framework item.
    bar = CreateMenu();
    submenu = CreatePopupMenu();
    Insert(bar, 10001, menu->Unknown(), submenu);
    Insert(submenu, 10002, item->Unknown(), nullptr);
    // The item is linked twice: as item data of the Win32 submenu and as a child of the menu's
    // component.
    menu->children.emplace_back(item->Unknown());
    item->key = 'O';
    item->keyModifiers = kModifierCtrl;
    SetMenu(window->Window(), bar);
    // Watched messages appear in the log as "window <name>" when they get to the window itself,
    // which tells them apart from those a component took.
    window->watched = {{WM_COMMAND, "command"},
                       {WM_INITMENUPOPUP, "initmenupopup"},
                       {WM_MEASUREITEM, "measureitem"},
                       {WM_DRAWITEM, "drawitem"}};
    // Drops what setting up the window and its menu may have logged, so that a test sees only its
    // own messages.
    log.clear();
  }
  void TearDown() override {
    // The bar is taken off first because a window destroys the menu it still has. DestroyMenu then
    // takes the submenu along, so that needs no call of its own.
    SetMenu(window->Window(), nullptr);
    DestroyMenu(bar);
  }

  static void Insert(HMENU into, UINT id, IUnknown* data, HMENU opens) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_DATA | MIIM_FTYPE | (opens ? MIIM_SUBMENU : 0);
    info.fType = MFT_OWNERDRAW;
    info.wID = id;
    // Item data is a bare number and holds no reference. The probes outlive the menus because
    // TearDown destroys the bar before the fixture's members go.
    info.dwItemData = reinterpret_cast<ULONG_PTR>(data);
    info.hSubMenu = opens;
    ASSERT_TRUE(InsertMenuItemA(into, 0, TRUE, &info));
  }

  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
    // SendMessage returns only after the window has handled the message, so the log can be read
    // right away.
    return SendMessageA(window->Window(), message, wParam, lParam);
  }

  Log log;
  InterfacePtr<TestWindow> window;
  InterfacePtr<EntryProbe> menu;
  InterfacePtr<EntryProbe> item;
  HMENU bar = nullptr;
  HMENU submenu = nullptr;
};

}  // namespace

TEST_F(MenuMessagesTest, MenuMessagesReachTheComponentsOfTheEntries) {
  // The message carries only the handle of the popup; the component is that of the bar's entry
  // which opens it.
  Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(submenu), 0);
  Send(WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(submenu), 0);

  // Width and height go in as 0, so the 60 and 18 checked below must come from the component.
  MEASUREITEMSTRUCT measure{ODT_MENU, 0, 10002, 0, 0, reinterpret_cast<ULONG_PTR>(item->Unknown())};
  EXPECT_EQ(Send(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), TRUE);
  EXPECT_EQ(measure.itemWidth, 60u);
  EXPECT_EQ(measure.itemHeight, 18u);

  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_MENU;
  draw.itemID = 10002;
  draw.itemData = reinterpret_cast<ULONG_PTR>(item->Unknown());
  EXPECT_EQ(Send(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)), TRUE);

  Send(WM_COMMAND, MAKEWPARAM(10002, 0), 0);  // chosen with the mouse
  Send(WM_COMMAND, MAKEWPARAM(10002, 1), 0);  // by an accelerator

  EXPECT_EQ(log, (Log{"menu opening", "menu closed", "item measure", "item draw", "item invoke", "item invoke"}));
}

TEST_F(MenuMessagesTest, WhatNoFrameworkEntryOwnsGoesToTheWindow) {
  const HMENU foreign = CreatePopupMenu();
  Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(foreign), 0);  // not in the window's menus
  DestroyMenu(foreign);

  // The id is that of a real entry, but without item data there is no component to ask, so the
  // message goes on to the window.
  MEASUREITEMSTRUCT measure{ODT_MENU, 0, 10002, 0, 0, 0};  // no component
  Send(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_BUTTON;  // a control's, not a menu's
  draw.itemData = reinterpret_cast<ULONG_PTR>(item->Unknown());
  Send(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));

  Send(WM_COMMAND, MAKEWPARAM(5, 0), 0);      // below the framework's ids
  Send(WM_COMMAND, MAKEWPARAM(10003, 0), 0);  // in range, but no such entry

  // One entry for each message sent, in the order sent; a component's call in between would show
  // here.
  EXPECT_EQ(log, (Log{"window initmenupopup", "window measureitem", "window drawitem", "window command",
                      "window command"}));
}

TEST_F(MenuMessagesTest, TheMenuBarsShortcutKeysInvokeTheirItems) {
  // Ctrl+O: the item's key; O alone and Ctrl+P are not.
  BYTE keys[256] = {};
  // The high bit marks a key as held down. Sent key messages do not change the keyboard state, so
  // the test sets it itself.
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  Send(WM_KEYDOWN, 'O', 1);
  Send(WM_KEYDOWN, 'P', 1);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  Send(WM_KEYDOWN, 'O', 1);
  // The window logs the key code in hex: 50 is P with Ctrl, 4f is O after Ctrl was let go.
  EXPECT_EQ(log, (Log{"item invoke", "window.keydown 50", "window.keydown 4f"}));
}

// Keys typed into a native control: the loop offers them to the menu bar
// first, unless they are plain characters.
TEST_F(MenuMessagesTest, KeysOfNativeControlsReachTheMenuBarShortcutsFirst) {
  const HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 50, 20, window->Window(), nullptr, nullptr, nullptr);
  BYTE keys[256] = {};
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  // The message is handed over directly, without a queue; TRUE means that the menu bar used the
  // key and the edit should not get it.
  EXPECT_TRUE(HostedWindow::TakeNativeControlKey(MSG{edit, WM_KEYDOWN, 'O', 1}));
  EXPECT_FALSE(HostedWindow::TakeNativeControlKey(MSG{edit, WM_KEYDOWN, 'P', 1}));
  EXPECT_FALSE(HostedWindow::TakeNativeControlKey(MSG{edit, WM_KEYUP, 'O', 1}));
  EXPECT_FALSE(HostedWindow::TakeNativeControlKey(MSG{window->Window(), WM_KEYDOWN, 'O', 1}));  // its own key routing
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  // Now the item's shortcut is plain O and would match, yet the key is left to the edit, since it
  // types a character.
  item->keyModifiers = 0;
  EXPECT_FALSE(HostedWindow::TakeNativeControlKey(MSG{edit, WM_KEYDOWN, 'O', 1}));  // typed into the edit
  // F1 types no character, so it is offered to the menu bar even without a modifier.
  item->key = kKeyF1;
  EXPECT_TRUE(HostedWindow::TakeNativeControlKey(MSG{edit, WM_KEYDOWN, VK_F1, 1}));
  // Only Ctrl+O and F1 invoked the item; the refused keys left nothing in the log.
  EXPECT_EQ(log, (Log{"item invoke", "item invoke"}));
  DestroyWindow(edit);
}
