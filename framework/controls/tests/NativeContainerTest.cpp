// Native containers: the group box with its children, layout, size limits and
// radio group; the menu button with its menu; the placeholder window; the bare
// native container.
#include "DuringTracking.h"
#include "NativeFixture.h"
#include "TableBuilder.h"
#include "controls/common/ControlRegistrationRow.h"
#include "controls/native/BareNativeContainer.h"
#include "controls/native/NativeEditText.h"
#include "controls/native/NativeGroupBox.h"
#include "controls/native/NativeMenuButton.h"
#include "controls/menus/MenuItem.h"
#include "controls/menus/PopupMenu.h"
#include "core/com/FaceOf.h"
#include "controls/native/NativeRadioButton.h"
#include "controls/native/NativeUIPlaceholder.h"

namespace {

// Containers are configured from layout text, and the children named in it are made by the
// creators registered in the fixture's builder, which the host's site offers. The tests then
// compare the component side (child count, faces, limits) with the window side (parents, places,
// pixels, messages). Registration happens in SetUp, so it is complete before a container reads its
// children. Children hold the same library lock as their container, so one left alive makes the
// fixture's final lock count fail.
class NativeContainerTest : public NativeFixture {
 protected:
  void SetUp() override {
    NativeFixture::SetUp();
    Know("nativeedittext", &CreateLockedComponent<NativeEditText>);
    Know("nativeradiobutton", &CreateLockedComponent<NativeRadioButton>);
    Know("popupmenu", &CreateLockedComponent<PopupMenu>);
    Know("menuitem", &CreateLockedComponent<MenuItem>);
    // Puts the builder on the site under this class id, where a container being configured can ask
    // for it.
    host_.site->Provide(CLSID_ComponentBuilder, builder_);
  }

  // Children are created holding the test's library lock, as the library's
  // own creators make them.
  void Know(const std::string& localName, ControlCreator create) {
    // The stored creator keeps a pointer to this fixture for its lock, so the builder must not be
    // used after the fixture is gone.
    builder_.Register(localName, [this, create](IUnknown* outer, IUnknown** out) { return create(&lock_, outer, out); });
  }

  // The plain reference to the child ends with this call; the returned face holds its own, so the
  // caller may keep it.
  template <class Interface>
  static InterfacePtr<Interface> ChildAs(IComponentContainer* children, long index) {
    InterfacePtr<IUnknown> child;
    children->GetAt(index, child.Receive());
    InterfacePtr<Interface> face;
    face.QueryFrom(child.Get());
    return face;
  }

  // Mapping two points turns the whole screen rectangle into the parent's client coordinates. With
  // the parent's client area at 100,50, a child at 110,55 comes out at 10,5, and its width and
  // height stay the same.
  static RECT PlacedRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  // Built after the base fixture's host and destroyed before it, so the site it is given outlives
  // it.
  testsupport::TableBuilder builder_{static_cast<IUnknown*>(host_.site)};
};

TEST_F(NativeContainerTest, AGroupBoxBuildsItsChildrenIntoItsWindowAndFillsThemByDefault) {
  NativeGroupBox* box = Configured<NativeGroupBox>(Parsed(
      std::string("<nativegroupbox") + kNamespace +
      "label='Options' width='200' height='100'><nativeedittext width='50' height='20' maxsize='500,500'/></nativegroupbox>"));
  EXPECT_EQ(WindowText(box->GetWindow()), "Options");
  ASSERT_EQ(box->Children()->GetCount(), 1);
  auto child = ChildAs<INativeWindow>(box->Children(), 0);
  EXPECT_EQ(GetParent(child->GetWindow()), box->GetWindow());
  // The child asks for 50 by 20, but its maxsize of 500 by 500 leaves it free to grow to the box's
  // 200 by 100.
  const RECT placed = PlacedRect(child->GetWindow());
  EXPECT_EQ(placed.right - placed.left, 200);  // dynamic: as large as the box allows
  EXPECT_EQ(placed.bottom - placed.top, 100);
  // This style lets Tab and the other dialog keys step into the box's children.
  EXPECT_EQ(GetWindowLongPtrA(box->GetWindow(), GWL_EXSTYLE) & WS_EX_CONTROLPARENT, WS_EX_CONTROLPARENT);
}

// Nobody else paints the inside of a box that is moved over stale pixels.
TEST_F(NativeContainerTest, AGroupBoxErasesItsInsideInTheFaceColour) {
  NativeGroupBox* box = Configured<NativeGroupBox>(
      Parsed(std::string("<nativegroupbox") + kNamespace + "label='Options' width='40' height='30'/>"));
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // Made to match the screen, not the memory context, which starts out with a monochrome bitmap
  // and would give one without colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 30);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // Starts from black, so the face colour found afterwards can only come from the erase.
  PatBlt(memory, 0, 0, 40, 30, BLACKNESS);
  EXPECT_NE(SendMessageA(box->GetWindow(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0), 0);
  // The middle of the 40 by 30 box, clear of the frame and the label.
  EXPECT_EQ(GetPixel(memory, 20, 15), GetSysColor(COLOR_BTNFACE));
  // A bitmap cannot be deleted while it is selected, so the old one goes back first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

TEST_F(NativeContainerTest, AFixedGroupBoxTakesItsChildrensExtentAndLimitsFromThem) {
  NativeGroupBox* box = Configured<NativeGroupBox>(Parsed(
      std::string("<nativegroupbox") + kNamespace +
      "layoutmanager='fixed' maxsize='auto,300'><nativeedittext left='10' top='5' width='60' height='20' minsize='30,10'/>"
      "<nativeedittext left='10' top='40' width='100' height='30' minsize='50,15'/></nativegroupbox>"));
  SIZE size{};
  box->GetSize(&size);
  // The furthest edges of the children: 10 + 100 = 110 across and 40 + 30 = 70 down.
  EXPECT_EQ(size.cx, 110);
  EXPECT_EQ(size.cy, 70);
  SIZE minimum{};
  SIZE maximum{};
  box->GetMinSize(&minimum);
  box->GetMaxSize(&maximum);
  // Offsets halve along with sizes: 10 / 2 + 50 = 55 across and 40 / 2 + 15 = 35 down.
  EXPECT_EQ(minimum.cx, 55);  // the children shrink to half their size
  EXPECT_EQ(minimum.cy, 35);
  // "auto" takes the width from the children, 110, while the height keeps the 300 that was given.
  EXPECT_EQ(maximum.cx, 110);
  EXPECT_EQ(maximum.cy, 300);
}

TEST_F(NativeContainerTest, RadioButtonsInAGroupBoxTurnEachOtherOff) {
  NativeGroupBox* box = Configured<NativeGroupBox>(Parsed(
      std::string("<nativegroupbox") + kNamespace + "layoutmanager='fixed'>"
      "<nativeradiobutton label='a' width='50' height='20' initialstate='true'/>"
      "<nativeradiobutton label='b' top='30' width='50' height='20'/></nativegroupbox>"));
  auto first = ChildAs<IToggleState>(box->Children(), 0);
  auto second = ChildAs<IToggleState>(box->Children(), 1);
  auto secondWindow = ChildAs<INativeWindow>(box->Children(), 1);
  InterfacePtr<IEventSource> firstEvents;
  InterfacePtr<IEventSource> secondEvents;
  firstEvents.QueryFrom(first.Get());
  secondEvents.QueryFrom(second.Get());
  NativeEventLog* log = events_.Get();
  firstEvents->AddListener(static_cast<IUnknown*>(events_));
  secondEvents->AddListener(static_cast<IUnknown*>(events_));

  // The point lies inside the 50 by 20 button. This one message turns the second button on and,
  // through the group, the first one off.
  SendMessageA(secondWindow->GetWindow(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(second->GetState(), 1);
  EXPECT_EQ(first->GetState(), 0);
  SendMessageA(secondWindow->GetWindow(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));  // already on: nothing
  SendMessageA(secondWindow->GetWindow(), WM_KEYUP, VK_SPACE, 0);
  // The one entry is the second button's. The first going off through the group is not told,
  // although it has the same listener.
  EXPECT_EQ(log->events, (std::vector<std::string>{"state 1"}));
  firstEvents->RemoveListener(static_cast<IUnknown*>(events_));
  secondEvents->RemoveListener(static_cast<IUnknown*>(events_));
}

TEST_F(NativeContainerTest, ReleasingAGroupBoxGivesBackTheChildrensWindowsFirst) {
  NativeGroupBox* box = Make<NativeGroupBox>();
  ASSERT_EQ(box->Configure(Parsed(std::string("<nativegroupbox") + kNamespace +
                                  "><nativeedittext width='50' height='20'/></nativegroupbox>")),
            S_OK);
  // The handle is taken now, because after the release it is needed to show that the window is
  // gone.
  const HWND child = ChildAs<INativeWindow>(box->Children(), 0)->GetWindow();
  box->ReleaseResources();
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(host_.windows->ComponentOf(child), nullptr);
  // Two "destroy" entries show that the child's window was given back by a call of its own. Had
  // the box's window gone first, the system would have destroyed the child's window along with it.
  EXPECT_EQ(host_.windows->calls, (std::vector<std::string>{"create BUTTON", "create EDIT", "destroy", "destroy"}));
}

// A press with the mouse or the Space key opens the menu, and the button
// looks pressed until the menu is gone.
TEST_F(NativeContainerTest, AMenuButtonLooksPressedWhileItsMenuIsOpen) {
  NativeMenuButton* button = Configured<NativeMenuButton>(
      Parsed(std::string("<nativemenubutton") + kNamespace +
             "label='Tools' width='80' height='24'><popupmenu><menuitem label='One'/></popupmenu>"
             "</nativemenubutton>"));
  const HWND window = button->GetWindow();
  EXPECT_EQ(WindowText(window), "Tools");
  EXPECT_EQ(FaceOf<IComponentContainer>(static_cast<AggregatableObject*>(button))->GetCount(), 1);

  std::vector<LRESULT> pushed;
  // Masks out the check and focus bits, so each reading is either BST_PUSHED or 0.
  auto state = [&] { pushed.push_back(SendMessageA(window, BM_GETSTATE, 0, 0) & BST_PUSHED); };
  for (const auto& [message, wParam] : {std::pair<UINT, WPARAM>{WM_LBUTTONDOWN, MK_LBUTTON}, {WM_CHAR, ' '}}) {
    // The menu runs its own message loop inside the send below, so the open state can be read only
    // from within it. EndMenu ends that loop; without it the send would not return.
    DuringTracking during([&] {
      state();
      EndMenu();
    });
    EXPECT_EQ(SendMessageA(window, message, wParam, 0), 0);
    state();
  }
  // Two rounds, mouse then Space, each read once with the menu open and once after it has closed.
  EXPECT_EQ(pushed, (std::vector<LRESULT>{BST_PUSHED, 0, BST_PUSHED, 0}));
  button->ReleaseResources();
}

TEST_F(NativeContainerTest, APlaceholderIsAWindowOfItsOwnClassPaintedInItsColour) {
  auto element = Element("nativeuiplaceholder");
  element.With("bgcolor", "#FF0000").With("width", "40").With("height", "30");
  NativeUIPlaceholder* placeholder = Configured<NativeUIPlaceholder>(element);
  char className[64] = {};
  GetClassNameA(placeholder->GetWindow(), className, sizeof(className));
  EXPECT_STREQ(className, NativeUIPlaceholder::kWindowClass);
  EXPECT_TRUE(placeholder->HasBackground());
  EXPECT_EQ(placeholder->Background(), RGB(255, 0, 0));

  // A child of a hidden window is not painted, so the top window has to be shown before the pixel
  // can be read.
  ShowWindow(host_.windows->TopWindow(), SW_SHOW);
  // Paints at once, as no message loop runs here to do it later.
  UpdateWindow(placeholder->GetWindow());
  HDC deviceContext = GetDC(placeholder->GetWindow());
  EXPECT_EQ(GetPixel(deviceContext, 10, 10), RGB(255, 0, 0));
  ReleaseDC(placeholder->GetWindow(), deviceContext);
  ShowWindow(host_.windows->TopWindow(), SW_HIDE);

  auto bad = Element("nativeuiplaceholder");
  bad.With("bgcolor", "nonsense");
  // A colour that cannot be read does not fail Configure: the placeholder simply has no
  // background, and one report is made.
  EXPECT_FALSE(Configured<NativeUIPlaceholder>(bad)->HasBackground());
  EXPECT_EQ(host_.errors->reports.size(), 1u);
}

TEST_F(NativeContainerTest, ABareContainerHoldsChildrenInsideTheWindowItWasGiven) {
  const HWND window = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 80,
                                      host_.windows->TopWindow(), nullptr, nullptr, nullptr);
  BareNativeContainer* container = Make<BareNativeContainer>();
  ASSERT_EQ(container->AttachWindow(window), S_OK);
  NativeEditText* edit = Make<NativeEditText>();
  // The parent is set before Configure, so that the edit's window is made inside the attached one.
  ASSERT_EQ(edit->SetParent(container->Children()), S_OK);
  ASSERT_EQ(edit->Configure(Element("nativeedittext").Get()), S_OK);
  EXPECT_EQ(GetParent(edit->GetWindow()), window);
  // An empty rectangle is accepted here, and so is a null one in the next call.
  const RECT whole{0, 0, 0, 0};
  EXPECT_EQ(container->InvalidateArea(&whole), S_OK);
  EXPECT_EQ(container->RedrawArea(nullptr), S_OK);

  const HWND editWindow = edit->GetWindow();
  container->ReleaseResources();
  EXPECT_FALSE(IsWindow(editWindow));
  EXPECT_TRUE(IsWindow(window));  // attached: never destroyed here
  DestroyWindow(window);
}

}  // namespace
