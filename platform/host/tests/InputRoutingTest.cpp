/*
 * Drives a real window with mouse, wheel and keyboard messages and compares, line by line, what
 * the components, handlers and clients logged. All of them write into one log, so a comparison
 * checks the order between them as well as the calls. Messages enter by two ways: sent to the
 * hosting window when a windowless component has the focus, or passed to
 * HostedWindow::TakeNativeControlKey, as a message loop would, when a native control has it.
 * Capture, focus and the thread's keyboard state outlast a single call, so tests put back what
 * they change.
 */
#include <gtest/gtest.h>

#include <map>

#include "WindowingFixtures.h"
#include "windowing/WindowingServices.h"
#include <commctrl.h>

#include "StagedBroker.h"
#include "TestText.h"
#include "core/windows/ComponentPlacement.h"
#include "input/FocusState.h"
#include "input/Tooltips.h"
#include "windows/HostedWindow.h"
#include "routing/MnemonicKeys.h"
#include "routing/RoutedWindows.h"

namespace {

using hosttest::Log;
using hosttest::TestWindow;
using hosttest::Widget;

// Logs the coordinates as it receives them. It answers S_OK to everything, and the tests show that
// the component under the pointer still gets the event afterwards.
class RecordingContextHandler final : public MultiInterfaceObject<IContextMenuHandler> {
 public:
  explicit RecordingContextHandler() = default;
  HRESULT STDMETHODCALLTYPE ButtonDown(IUnknown*, const MouseEvent* e) override { return Note("down", e); }
  HRESULT STDMETHODCALLTYPE ButtonUp(IUnknown*, const MouseEvent* e) override { return Note("up", e); }
  HRESULT STDMETHODCALLTYPE MouseMove(IUnknown*, const MouseEvent* e) override { return Note("move", e); }
  HRESULT STDMETHODCALLTYPE MouseEnter(IUnknown*, const MouseEvent* e) override { return Note("enter", e); }
  HRESULT STDMETHODCALLTYPE MouseLeave(IUnknown*, const MouseEvent* e) override { return Note("leave", e); }
  Log* log = nullptr;

 private:
  HRESULT Note(const char* what, const MouseEvent* e) {
    log->push_back(std::string("context.") + what + " " + std::to_string(e->x) + "," + std::to_string(e->y));
    return S_OK;
  }
};

// The default result E_FAIL passes the key on; a test sets S_OK to take it. Codes are logged in
// decimal.
class RecordingKeyHandler final : public MultiInterfaceObject<IKeyHandler> {
 public:
  HRESULT STDMETHODCALLTYPE HandleKey(const KeyEvent* key) override {
    log->push_back("handler " + std::to_string(key->code));
    return result;
  }
  Log* log = nullptr;
  HRESULT result = E_FAIL;
};

// Here S_FALSE is the result that passes a key on, and S_OK takes it. Activation is left out of
// the log, as it would only blur the order of focus events.
class RecordingClient final : public MultiInterfaceObject<IFocusManagerClient> {
 public:
  HRESULT STDMETHODCALLTYPE FocusChanged(long) override {
    log->push_back("client.focus");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Key(ULONG code) override {
    log->push_back("client " + std::to_string(code));
    return result;
  }
  HRESULT STDMETHODCALLTYPE Activated(long) override { return S_OK; }
  Log* log = nullptr;
  HRESULT result = S_FALSE;
};

// Two widgets that overlap between (40, 40) and (60, 60), where b, added later, lies on top.
// Expected coordinates are relative to the widget's own corner.
struct InputRoutingTest : ::testing::Test {
  void SetUp() override {
    window = InterfacePtr<TestWindow>::Adopt(TestWindow::Create(&log));
    MakeObject(services);
    a = Widget::Add(window.Get(), "a", {10, 10, 60, 60}, &log);
    b = Widget::Add(window.Get(), "b", {40, 40, 100, 90}, &log);  // on top of a where they meet
    SetFocus(window->Window());  // activates it
    // Focusing the window may already log something; clearing here lets tests start from an empty
    // log.
    log.clear();
  }
  void TearDown() override {
    // Capture and the services' state go first, while the components they refer to are still in
    // the window.
    services->ReleaseCapture();
    WindowingServices::Reset();
    window->RemoveAll();
  }
  LRESULT Send(UINT message, WPARAM wParam, int x, int y) {
    return SendMessageA(window->Window(), message, wParam, MAKELPARAM(x, y));
  }
  // Replays messages and gives back what the components logged.
  Log Replay(std::initializer_list<std::tuple<UINT, WPARAM, int, int>> messages) {
    // Starts from an empty log, so the result holds what these messages caused and nothing
    // earlier. Hover and capture do carry over from one replay to the next.
    log.clear();
    for (const auto& [message, wParam, x, y] : messages) Send(message, wParam, x, y);
    return log;
  }

  Log log;
  InterfacePtr<TestWindow> window;
  InterfacePtr<WindowingServices> services;
  Widget* a = nullptr;
  Widget* b = nullptr;
};

TEST_F(InputRoutingTest, TheTopmostHitComponentGetsTheMouseWithEnterAndLeave) {
  // Window point (20, 20) less a's corner (10, 10) gives 10,10. The last figure changes with the
  // buttons and modifier keys.
  EXPECT_EQ(Replay({{WM_MOUSEMOVE, 0, 20, 20}}), (Log{"a.enter 10,10 0", "a.move 10,10 0"}));
  EXPECT_EQ(Replay({{WM_MOUSEMOVE, 0, 50, 50}}), (Log{"a.leave 40,40 0", "b.enter 10,10 0", "b.move 10,10 0"}));
  EXPECT_EQ(Replay({{WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 50, 50}}), (Log{"b.takefocus", "b.down 10,10 101"}));
  // The message carries no button in wParam, yet the event still has the left button's 1: a
  // release names the button that went up.
  EXPECT_EQ(Replay({{WM_LBUTTONUP, 0, 50, 50}}), (Log{"b.up 10,10 1"}));
  EXPECT_EQ(Replay({{WM_RBUTTONDBLCLK, MK_RBUTTON | MK_CONTROL, 50, 50}}), (Log{"b.down 10,10 228"}));
  // The leave is told in b's coordinates though the pointer is outside: 150 - 40 = 110 and 5 - 40
  // = -35.
  EXPECT_EQ(Replay({{WM_MOUSEMOVE, 0, 150, 5}}), (Log{"b.leave 110,-35 0"}));
  EXPECT_EQ(Replay({{WM_MOUSEMOVE, 0, 20, 20}, {WM_MOUSELEAVE, 0, 0, 0}}),
            (Log{"a.enter 10,10 0", "a.move 10,10 0", "a.leave 0,0 0"}));
}

TEST_F(InputRoutingTest, OneRoutineDecidesWhichPlacedComponentTakesAPoint) {
  // c lies in b and reaches out of it; only its part inside b is placed.
  Widget* c = Widget::Add(b, "c", {40, -20, 80, 20}, &log);
  // In window coordinates c spans (80, 20) to (120, 60), and b starts at y 40. So (90, 50) hits c,
  // while (90, 30) is within c's rectangle but above b and hits nothing.
  const struct {
    const char* name;
    POINT point;
    PointTest test;
    Widget* hidden;
    Widget* refusing;
    Widget* expected;
  } cases[] = {
      {"alone", {20, 20}, PointTest::kMouseInput, nullptr, nullptr, a},
      {"the later sibling lies on top", {50, 50}, PointTest::kMouseInput, nullptr, nullptr, b},
      {"a child lies on its parent", {90, 50}, PointTest::kMouseInput, nullptr, nullptr, c},
      {"outside its parent a child is not placed", {90, 30}, PointTest::kMouseInput, nullptr, nullptr, nullptr},
      {"nothing there", {5, 5}, PointTest::kMouseInput, nullptr, nullptr, nullptr},
      {"a hidden one is passed over", {50, 50}, PointTest::kMouseInput, b, nullptr, a},
      {"a refused point goes to the one below", {50, 50}, PointTest::kMouseInput, nullptr, b, a},
      {"a refused point of the only one", {20, 20}, PointTest::kMouseInput, nullptr, a, nullptr},
      {"the visible part needs no hit test", {20, 20}, PointTest::kVisiblePart, nullptr, a, a},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    if (test.hidden) test.hidden->SetVisible(FALSE);
    if (test.refusing) test.refusing->takesPoints = FALSE;
    // The placement is computed anew after the flags are set, so it reflects this case; the flags
    // are put back below for the next one.
    IUnknown* taker = ComponentAtPoint(PlaceComponents(window->Unknown()), test.point, test.test);
    EXPECT_TRUE(SameComponent(taker, test.expected ? test.expected->Unknown() : nullptr));
    if (test.hidden) test.hidden->SetVisible(TRUE);
    if (test.refusing) test.refusing->takesPoints = TRUE;
  }
}

TEST_F(InputRoutingTest, TheCaptureHolderGetsEverythingUntilTheCaptureEnds) {
  ASSERT_EQ(services->Capture(b->Unknown()), S_OK);
  InterfacePtr<IUnknown> holder;
  ASSERT_EQ(services->GetCaptureHolder(holder.Receive()), S_OK);
  EXPECT_EQ(holder.Get(), b->Unknown());
  // Capturing for a windowless component takes the system capture for the hosting window, so moves
  // outside the window arrive too.
  EXPECT_EQ(GetCapture(), window->Window());

  // Both points lie outside b, the first one over a, yet a hears nothing. There is no leave
  // either, as the pointer had not been over b.
  EXPECT_EQ(Replay({{WM_MOUSEMOVE, MK_LBUTTON, 20, 20}, {WM_LBUTTONUP, 0, 5, 5}}),
            (Log{"b.move -20,-20 1", "b.up -35,-35 1"}));

  ASSERT_EQ(services->ReleaseCapture(), S_OK);
  EXPECT_EQ(services->GetCaptureHolder(holder.Receive()), S_FALSE);
  EXPECT_EQ(Replay({{WM_MOUSEMOVE, 0, 20, 20}}), (Log{"a.enter 10,10 0", "a.move 10,10 0"}));

  // Another window taking the system capture ends the component's.
  services->Capture(a->Unknown());
  const HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // The system tells the old holder's window that it lost the capture, and the component's capture
  // has to end with it.
  SetCapture(other);
  EXPECT_EQ(services->GetCaptureHolder(holder.Receive()), S_FALSE);
  ReleaseCapture();
  DestroyWindow(other);
}

// A button pressed and dragged off keeps the capture; it must learn that
// the pointer left it (a release there activates nothing) and came back.
TEST_F(InputRoutingTest, TheCaptureHolderIsToldWhenThePointerLeavesItAndComesBack) {
  // The move and press put the pointer on b before the capture starts, so the first step below
  // brings no second enter.
  Replay({{WM_MOUSEMOVE, 0, 50, 50}, {WM_LBUTTONDOWN, MK_LBUTTON, 50, 50}});
  ASSERT_EQ(services->Capture(b->Unknown()), S_OK);
  // Leave and enter are told once per crossing and before the move itself. Going on from outside
  // the window to a point over a stays "outside": b hears a plain move, and a hears nothing.
  const struct {
    const char* name;
    UINT message;
    int x, y;
    Log expected;
  } steps[] = {
      {"moving inside", WM_MOUSEMOVE, 60, 60, {"b.move 20,20 1"}},
      {"out of it", WM_MOUSEMOVE, 150, 5, {"b.leave 110,-35 0", "b.move 110,-35 1"}},
      {"over another component", WM_MOUSEMOVE, 20, 20, {"b.move -20,-20 1"}},
      {"back in", WM_MOUSEMOVE, 60, 60, {"b.enter 20,20 0", "b.move 20,20 1"}},
      {"out of the window", WM_MOUSEMOVE, 250, 120, {"b.leave 210,80 0", "b.move 210,80 1"}},
      {"released outside", WM_LBUTTONUP, 250, 120, {"b.up 210,80 1"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_EQ(Replay({{step.message, step.message == WM_LBUTTONUP ? 0 : MK_LBUTTON, step.x, step.y}}),
              step.expected);
  }
  ASSERT_EQ(services->ReleaseCapture(), S_OK);
  // The pointer was outside b when the capture ended, so coming back is an ordinary enter, now
  // without a button.
  EXPECT_EQ(Replay({{WM_MOUSEMOVE, 0, 60, 60}}), (Log{"b.enter 20,20 0", "b.move 20,20 0"}));

  // Back over it while it refuses the point is still outside.
  ASSERT_EQ(services->Capture(b->Unknown()), S_OK);
  b->takesPoints = FALSE;
  // (70, 70) is within b's rectangle, at 30,30, but b refuses points. Being inside is decided by
  // the hit test, not by the rectangle alone.
  EXPECT_EQ(Replay({{WM_MOUSEMOVE, MK_LBUTTON, 70, 70}}), (Log{"b.leave 30,30 0", "b.move 30,30 1"}));
  b->takesPoints = TRUE;
}

TEST_F(InputRoutingTest, APressFocusesOnlyAnEnabledFocusableComponent) {
  services->SetFocus(a->Unknown());
  const struct {
    const char* name;
    BOOL focusable;
    BOOL enabled;
    BOOL parentEnabled;
    bool takesFocus;
  } cases[] = {
      {"enabled and focusable", TRUE, TRUE, TRUE, true},
      {"not focusable", FALSE, TRUE, TRUE, false},
      {"disabled", TRUE, FALSE, TRUE, false},
      {"inside a disabled parent", TRUE, TRUE, FALSE, false},
  };
  Widget* child = Widget::Add(b, "child", {30, 30, 60, 50}, &log);  // at (70, 70) in the window
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // The focus goes back to a before each case, since the previous one may have moved it to the
    // child.
    services->SetFocus(a->Unknown());
    child->focusable = test.focusable;
    child->SetEnabled(test.enabled);
    b->SetEnabled(test.parentEnabled);
    Replay({{WM_LBUTTONDOWN, MK_LBUTTON, 75, 75}, {WM_LBUTTONUP, 0, 75, 75}});
    InterfacePtr<IUnknown> focused;
    ASSERT_EQ(services->GetFocus(focused.Receive()), S_OK);
    EXPECT_EQ(focused.Get(), test.takesFocus ? child->Unknown() : a->Unknown());
    // Setting the focus by call obeys the same conditions as a press, including the enabled state
    // of the parent.
    EXPECT_EQ(services->SetFocus(child->Unknown()), test.takesFocus ? S_OK : E_FAIL);
  }
  b->SetEnabled(TRUE);
}

TEST_F(InputRoutingTest, EventsNobodyTakesBubbleToTheAncestors) {
  Widget* child = Widget::Add(a, "child", {5, 5, 20, 20}, &log);
  // A failing result sends the event on to the parent, converted to its coordinates: the child's
  // corner is at (15, 15), so (20, 20) is 5,5 there and 10,10 in a. The enter does not travel up.
  child->mouseResult = E_FAIL;
  child->focusable = FALSE;
  EXPECT_EQ(Replay({{WM_LBUTTONDOWN, MK_LBUTTON, 20, 20}}),
            (Log{"child.enter 5,5 0", "child.down 5,5 1", "a.down 10,10 1"}));
  // With both refusing, the event goes up through child and a and ends without a further entry.
  a->mouseResult = E_FAIL;
  EXPECT_EQ(Replay({{WM_LBUTTONUP, 0, 20, 20}}), (Log{"child.up 5,5 1", "a.up 10,10 1"}));
}

TEST_F(InputRoutingTest, ContextMenuHandlersSeeEveryPressFirstInScreenCoordinates) {
  InterfacePtr<RecordingContextHandler> handler;
  MakeObject(handler);
  handler->log = &log;
  ASSERT_EQ(services->Register(static_cast<IContextMenuHandler*>(handler.Get())), S_OK);
  POINT screen{20, 20};
  ClientToScreen(window->Window(), &screen);
  const std::string at = std::to_string(screen.x) + "," + std::to_string(screen.y);
  // The press also causes an enter, so the test looks at the first and last entries: the handler
  // comes first with screen coordinates, the component last with its own.
  const Log seen = Replay({{WM_RBUTTONDOWN, MK_RBUTTON, 20, 20}});
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], "context.down " + at);
  EXPECT_EQ(seen.back(), "a.down 10,10 20");
  // Moves: the first one into the window also tells of the entry; leaving
  // comes with a zeroed record.
  POINT moved{30, 30};
  ClientToScreen(window->Window(), &moved);
  const std::string movedAt = std::to_string(moved.x) + "," + std::to_string(moved.y);
  log.clear();
  Send(WM_MOUSEMOVE, 0, 30, 30);
  Send(WM_MOUSELEAVE, 0, 0, 0);
  // The move also logs entries of a, which are filtered out here to leave the handler's own
  // sequence.
  const Log contextEvents = [this] {
    Log seen;
    for (const std::string& line : log) {
      if (line.rfind("context.", 0) == 0) seen.push_back(line);
    }
    return seen;
  }();
  EXPECT_EQ(contextEvents, (Log{"context.enter " + movedAt, "context.move " + movedAt, "context.leave 0,0"}));
  ASSERT_EQ(services->Unregister(static_cast<IContextMenuHandler*>(handler.Get())), S_OK);
  // The window was left just before, so the release first brings an enter. No "context" line
  // appears any more.
  EXPECT_EQ(Replay({{WM_RBUTTONUP, 0, 20, 20}}), (Log{"a.enter 10,10 0", "a.up 10,10 20"}));
}

TEST_F(InputRoutingTest, TheWheelGoesToTheComponentUnderThePointerAndBubbles) {
  // Unlike the other mouse messages, WM_MOUSEWHEEL carries screen coordinates, so it cannot go
  // through Send with client ones.
  POINT screen{50, 50};
  ClientToScreen(window->Window(), &screen);
  const LPARAM at = MAKELPARAM(screen.x, screen.y);
  log.clear();
  SendMessageA(window->Window(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), at);
  EXPECT_EQ(log, (Log{"b.wheel 10,10 -120"}));
  b->mouseResult = E_FAIL;
  log.clear();
  SendMessageA(window->Window(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), at);
  EXPECT_EQ(log, (Log{"b.wheel 10,10 120"}));  // its parent, the window, has no wheel input
}

TEST_F(InputRoutingTest, TheClientAreaShowsTheCursorServicesChoice) {
  services->SetHoverCursor(2);
  // Answering TRUE tells the system that the cursor is set; otherwise the default handling could
  // replace it.
  EXPECT_EQ(SendMessageA(window->Window(), WM_SETCURSOR, reinterpret_cast<WPARAM>(window->Window()),
                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            TRUE);
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, MAKEINTRESOURCEA(32513)));
  services->SetHoverCursor(-1);
  SendMessageA(window->Window(), WM_SETCURSOR, reinterpret_cast<WPARAM>(window->Window()),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));
}

TEST_F(InputRoutingTest, TooltipsHaveOneToolPerTargetWhoseTextARegistrationReplaces) {
  testsupport::UseStagedBroker();
  auto tip = testsupport::MakeText("first tip");
  auto other = testsupport::MakeText("second tip");
  ASSERT_EQ(services->Register(a->Unknown(), tip.Get()), S_OK);
  const HWND control = Tooltips::Instance().ControlOf(window->Window());
  ASSERT_NE(control, nullptr);
  // Reads the text of the tool at index 0. The buffer has to be in the record before the call,
  // because the control copies the text into it.
  auto textOfFirstTool = [control] {
    wchar_t text[80] = {};
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.lpszText = text;
    SendMessageW(control, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&info));
    return std::wstring(text);
  };
  EXPECT_EQ(SendMessageW(control, TTM_GETTOOLCOUNT, 0, 0), 1);
  EXPECT_EQ(textOfFirstTool(), L"first tip");
  // A second registration for the same component changes the text in place: the count stays at 1.
  ASSERT_EQ(services->Register(a->Unknown(), other.Get()), S_OK);
  EXPECT_EQ(SendMessageW(control, TTM_GETTOOLCOUNT, 0, 0), 1);
  EXPECT_EQ(textOfFirstTool(), L"second tip");
  ASSERT_EQ(services->Register(b->Unknown(), tip.Get()), S_OK);
  EXPECT_EQ(SendMessageW(control, TTM_GETTOOLCOUNT, 0, 0), 2);
  EXPECT_EQ(services->Unregister(a->Unknown()), S_OK);
  EXPECT_EQ(services->Unregister(a->Unknown()), S_FALSE);
  EXPECT_EQ(SendMessageW(control, TTM_GETTOOLCOUNT, 0, 0), 1);

  // This container hangs in no window, so there is no tooltip control it could belong to.
  auto* outside = testsupport::FakeContainer::Create();
  EXPECT_EQ(services->Register(outside->AsUnknown(), tip.Get()), E_FAIL);
  outside->Release();
}

TEST_F(InputRoutingTest, NativeMovesWaitForTheOutermostEndOfABatch) {
  // A windowless holder at (10, 20) holds a component with a child window.
  auto* holder = testsupport::FakeContainer::Create();
  // The holder has a position but no window, so the native child window below it is created
  // directly in the hosting window.
  holder->parent = window.Get();
  holder->position = {10, 20};
  window->Append(holder->AsUnknown());
  auto* native = testsupport::FakeContainer::Create();
  native->parent = holder;
  native->window = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, window->Window(), nullptr, nullptr, nullptr);
  // GetWindowRect answers in screen coordinates; mapping both corners gives the place within the
  // parent window, which is what the moves set.
  auto placeOf = [native] {
    RECT rect{};
    GetWindowRect(native->window, &rect);
    MapWindowPoints(nullptr, GetParent(native->window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  };

  ASSERT_EQ(services->SetPosition(native->AsUnknown(), {5, 5}), S_OK);
  // The windowless holder's offset is added: 10 + 5 and 20 + 5.
  EXPECT_EQ(placeOf().left, 15);
  EXPECT_EQ(placeOf().top, 25);

  // Batches nest. After two Begins the first End still leaves the component deferred, and the
  // window stays at 15.
  services->Begin(native->AsUnknown());
  services->Begin(native->AsUnknown());
  services->SetBounds(native->AsUnknown(), {1, 1}, {30, 10});
  services->End(native->AsUnknown());
  EXPECT_TRUE(services->IsDeferred(native->AsUnknown()));
  EXPECT_EQ(placeOf().left, 15);
  // Changes of one batch merge: this size replaces 30 x 10, while the position (1, 1) from
  // SetBounds stands. The outermost End applies both, giving 10 + 1 and 20 + 1 with size 40 x 12.
  services->SetSize(native->AsUnknown(), {40, 12});
  EXPECT_EQ(services->End(native->AsUnknown()), S_OK);
  EXPECT_FALSE(services->IsDeferred(native->AsUnknown()));
  const RECT placed = placeOf();
  EXPECT_EQ(placed.left, 11);
  EXPECT_EQ(placed.top, 21);
  EXPECT_EQ(placed.right - placed.left, 40);  // the latest size of the batch
  EXPECT_EQ(placed.bottom - placed.top, 12);
  // An End without an open Begin does no harm and answers S_FALSE.
  EXPECT_EQ(services->End(native->AsUnknown()), S_FALSE);

  EXPECT_EQ(services->SetPosition(holder->AsUnknown(), {0, 0}), E_INVALIDARG);  // no window of its own
  DestroyWindow(native->window);
  native->Release();
  window->RemoveAll();
  holder->Release();
}

// Adds a default and a cancel button, a key handler and a focus client, and puts the focus on a.
// The tab order follows the order of adding: a, b, ok, cancel, then whatever a test appends.
struct KeyRoutingTest : InputRoutingTest {
  void SetUp() override {
    InputRoutingTest::SetUp();
    ok = Widget::Add(window.Get(), "ok", {110, 10, 150, 30}, &log);
    cancel = Widget::Add(window.Get(), "cancel", {110, 40, 150, 60}, &log);
    ok->isDefault = TRUE;
    cancel->isCancel = TRUE;
    MakeObject(handler);
    MakeObject(client);
    handler->log = &log;
    client->log = &log;
    services->AddKeyHandler(static_cast<IKeyHandler*>(handler.Get()));
    services->AddClient(client.Get());
    services->SetFocus(a->Unknown());
    log.clear();
  }
  // Sends each message as a key's first press (or release); a key-down that
  // makes a character finds it queued behind it, as after TranslateMessage.
  Log Keys(std::initializer_list<std::tuple<UINT, WPARAM, char>> messages) {
    log.clear();
    for (const auto& [message, key, character] : messages) {
      // The character is queued before the key-down is sent, so that the routing can find it and
      // drop it when the key-down was taken.
      if (character) PostMessageA(window->Window(), WM_CHAR, character, 1);
      // In lParam bit 31 marks the release and bit 30 that the key was down before; the 1 is the
      // repeat count.
      SendMessageA(window->Window(), message, key, message == WM_KEYUP ? 0xC0000001 : 1);
      // A character that was not dropped is still in the queue and is delivered now, before the
      // next message.
      MSG pending{};
      while (PeekMessageA(&pending, window->Window(), WM_CHAR, WM_CHAR, PM_REMOVE)) DispatchMessageA(&pending);
    }
    return log;
  }
  // Where Tab from the component puts the focus.
  IUnknown* FocusAfterTabFrom(IUnknown* from) {
    // The previous focus does not matter: each call first puts it on the given component. The
    // pointer that comes back serves for comparison with a component the window still holds.
    services->SetFocus(from);
    Keys({{WM_KEYDOWN, VK_TAB, 0}});
    InterfacePtr<IUnknown> focused;
    services->GetFocus(focused.Receive());
    return focused.Get();
  }
  Widget* ok = nullptr;
  Widget* cancel = nullptr;
  InterfacePtr<RecordingKeyHandler> handler;
  InterfacePtr<RecordingClient> client;
};

TEST_F(KeyRoutingTest, KeysGoToHandlersThenClientsThenTheFocusedComponentThenTheButtons) {
  // Handlers and clients log codes in decimal, the widgets in hexadecimal. The same X key is
  // therefore "handler 88" and "a.keydown 58", and its character "handler 120" and "a.keypress
  // 78".
  const std::string enter = std::to_string(kKeyEnter);
  const std::string escape = std::to_string(kKeyEscape);
  // The button's key-down drops the Enter character; its key-up follows.
  EXPECT_EQ(Keys({{WM_KEYDOWN, VK_RETURN, '\r'}, {WM_KEYUP, VK_RETURN, 0}}),
            (Log{"handler " + enter, "client " + enter, "a.keydown 1000041", "a.keypress 1000041",
                 "ok.keydown 1000041", "ok.keyup 1000041"}));
  // Escape goes the same way as Enter and ends at the cancel button, which gets the release as
  // well.
  EXPECT_EQ(Keys({{WM_KEYDOWN, VK_ESCAPE, 0x1B}, {WM_KEYUP, VK_ESCAPE, 0}}),
            (Log{"handler " + escape, "client " + escape, "a.keydown 1000042", "a.keypress 1000042",
                 "cancel.keydown 1000042", "cancel.keyup 1000042"}));
  // A character key: key-down, then its character as key-press; clients
  // see key-downs only.
  EXPECT_EQ(Keys({{WM_KEYDOWN, 'X', 'x'}}), (Log{"handler 88", "client 88", "a.keydown 58", "window.keydown 58",
                                                "handler 120", "a.keypress 78", "window.keypress 78"}));
  // Nobody takes it: the window's own keyboard input.
  EXPECT_EQ(Keys({{WM_KEYUP, 'X', 0}}), (Log{"a.keyup 58", "window.keyup 58"}));
}

TEST_F(KeyRoutingTest, TheFirstToTakeAKeyEndsItsWay) {
  // When a takes the key-down, the default button hears nothing. The Enter character is not
  // dropped then: it arrives as 13, which the widget logs as d, and the release goes to a too.
  a->keyResult = S_OK;
  EXPECT_EQ(Keys({{WM_KEYDOWN, VK_RETURN, '\r'}, {WM_KEYUP, VK_RETURN, 0}}),
            (Log{"handler " + std::to_string(kKeyEnter), "client " + std::to_string(kKeyEnter),
                 "a.keydown 1000041", "a.keypress 1000041", "handler 13", "a.keypress d", "a.keyup 1000041"}));
  // A client takes the key-down: its character goes too.
  client->result = S_OK;
  // The proof is the absence of "handler 113", the queued q: taking the key-down removed it from
  // the queue.
  EXPECT_EQ(Keys({{WM_KEYDOWN, 'Q', 'q'}}), (Log{"handler 81", "client 81"}));
  // A handler that takes the key comes before the client, so the client logs nothing for either
  // message.
  handler->result = S_OK;
  EXPECT_EQ(Keys({{WM_KEYDOWN, VK_LEFT, 0}, {WM_CHAR, 'q', 0}}),
            (Log{"handler " + std::to_string(kKeyLeft), "handler 113"}));
}

TEST_F(KeyRoutingTest, TabMovesTheFocusInTreeOrderAndSkipsWhatCannotTakeIt) {
  b->focusable = FALSE;
  // The focused component is offered Tab before it moves the focus. The old component releases,
  // the new one takes, and then the client is told; the tab character does not show up.
  EXPECT_EQ(Keys({{WM_KEYDOWN, VK_TAB, '\t'}}),
            (Log{"handler " + std::to_string(kKeyTab), "client " + std::to_string(kKeyTab), "a.keydown 1000024",
                 "a.keypress 1000024", "a.releasefocus", "ok.takefocus", "client.focus"}));
  InterfacePtr<IUnknown> focused;
  ASSERT_EQ(services->GetFocus(focused.Receive()), S_OK);
  EXPECT_EQ(focused.Get(), ok->Unknown());
  cancel->SetEnabled(FALSE);
  // The focus is on ok now; cancel is next but disabled, so the search wraps round to a.
  Keys({{WM_KEYDOWN, VK_TAB, 0}});
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "a.takefocus");  // wrapped round, past the disabled one
  EXPECT_EQ(log.back(), "client.focus");
}

// Dialog keys pressed in a native control come through the message loop:
// Tab moves the focus on from that control in the window's tab order, Enter
// and Escape press the default and cancel buttons.
TEST_F(KeyRoutingTest, DialogKeysInANativeControlWorkAsAmongWindowlessOnes) {
  auto* native = testsupport::FakeContainer::Create();
  native->parent = window.Get();
  native->window = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 70, 50, 20, window->Window(),
                                   nullptr, nullptr, nullptr);
  // Appending places the control after cancel, as the last stop in the order.
  window->Append(native->AsUnknown());
  auto focusedComponent = [this] {
    InterfacePtr<IUnknown> focused;
    services->GetFocus(focused.Receive());
    return focused.Get();
  };
  const MSG tab{native->window, WM_KEYDOWN, VK_TAB, 1};
  BYTE keys[256] = {};

  // This moves the system focus straight to the control, without the focus service, as a click
  // would.
  SetFocus(native->window);
  EXPECT_TRUE(HostedWindow::TakeNativeControlKey(tab));  // the last in the order: round to the first
  EXPECT_EQ(focusedComponent(), a->Unknown());

  SetFocus(native->window);
  // The high bit means "down". SetKeyboardState changes the table that GetKeyState reads on this
  // thread, so it must be put back before the next step that assumes no modifier.
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  EXPECT_TRUE(HostedWindow::TakeNativeControlKey(tab));
  EXPECT_EQ(focusedComponent(), cancel->Unknown());

  keys[VK_SHIFT] = 0;
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  EXPECT_FALSE(HostedWindow::TakeNativeControlKey(tab));  // Ctrl+Tab stays with the control
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_FALSE(HostedWindow::TakeNativeControlKey(MSG{native->window, WM_KEYDOWN, 'A', 1}));
  EXPECT_FALSE(HostedWindow::TakeNativeControlKey(MSG{window->Window(), WM_KEYDOWN, VK_TAB, 1}));  // its own key routing

  log.clear();
  // The top two bits mark the release of a key that was down.
  const auto released = static_cast<LPARAM>(0xC0000001u);
  for (const WPARAM key : {VK_RETURN, VK_ESCAPE}) {
    EXPECT_TRUE(HostedWindow::TakeNativeControlKey(MSG{native->window, WM_KEYDOWN, key, 1}));
    // The release is taken because the press before it went to a button; it completes that press.
    // Without one it is left to the control, as the check after the loop shows.
    EXPECT_TRUE(HostedWindow::TakeNativeControlKey(MSG{native->window, WM_KEYUP, key, released}));
  }
  EXPECT_EQ(log, (Log{"ok.keydown 1000041", "ok.keyup 1000041", "cancel.keydown 1000042", "cancel.keyup 1000042"}));
  EXPECT_FALSE(HostedWindow::TakeNativeControlKey(MSG{native->window, WM_KEYUP, VK_RETURN, released}));  // none pressed

  // A multi-line edit keeps its Enter.
  const HWND lines = CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_MULTILINE | ES_WANTRETURN, 0, 0, 50, 40,
                                     window->Window(), nullptr, nullptr, nullptr);
  // The control was created with ES_WANTRETURN, so Enter makes a new line in it and must not press
  // the default button.
  EXPECT_FALSE(HostedWindow::TakeNativeControlKey(MSG{lines, WM_KEYDOWN, VK_RETURN, 1}));
  DestroyWindow(lines);

  window->RemoveAll();
  DestroyWindow(native->window);
  native->Release();
}

// A native button keeps only what it uses: a push button its Enter; a check
// box or radio button leaves Enter to the default button, and no button
// keeps Escape from the cancel button.
TEST_F(KeyRoutingTest, ANativeButtonKeepsOnlyItsOwnEnter) {
  const auto released = static_cast<LPARAM>(0xC0000001u);
  const struct {
    DWORD style;
    WPARAM key;
    Log pressed;  // empty: the button keeps the key
  } cases[] = {
      {BS_AUTOCHECKBOX, VK_ESCAPE, {"cancel.keydown 1000042", "cancel.keyup 1000042"}},
      {BS_AUTOCHECKBOX, VK_RETURN, {"ok.keydown 1000041", "ok.keyup 1000041"}},
      {BS_AUTORADIOBUTTON, VK_RETURN, {"ok.keydown 1000041", "ok.keyup 1000041"}},
      {BS_PUSHBUTTON, VK_ESCAPE, {"cancel.keydown 1000042", "cancel.keyup 1000042"}},
      {BS_PUSHBUTTON, VK_RETURN, {}},
  };
  for (const auto& c : cases) {
    const HWND button = CreateWindowExA(0, "BUTTON", "x", WS_CHILD | WS_VISIBLE | WS_TABSTOP | c.style, 0, 70, 50, 20,
                                        window->Window(), nullptr, nullptr, nullptr);
    log.clear();
    const bool taken = HostedWindow::TakeNativeControlKey(MSG{button, WM_KEYDOWN, c.key, 1});
    // The release is passed on only if the press was taken, so an untouched Enter leaves no
    // half-finished press for the next case.
    if (taken) HostedWindow::TakeNativeControlKey(MSG{button, WM_KEYUP, c.key, released});
    EXPECT_EQ(taken, !c.pressed.empty()) << c.style << " " << c.key;
    EXPECT_EQ(log, c.pressed) << c.style << " " << c.key;
    DestroyWindow(button);
  }
}

// A keyboard-only user reaches the native controls inside a native
// container (the radio buttons and check box of a group box) with Tab and
// Shift+Tab, whether the focus is on a windowless component or a native one.
TEST_F(KeyRoutingTest, TabWalksIntoNativeContainers) {
  std::vector<testsupport::FakeContainer*> natives;
  // Translates component identities into names, so that a failure prints a readable tab order. An
  // unknown component would come out as an empty name.
  std::map<IUnknown*, std::string> names{{a->Unknown(), "a"},
                                         {b->Unknown(), "b"},
                                         {ok->Unknown(), "ok"},
                                         {cancel->Unknown(), "cancel"}};
  // With no parent the control goes straight into the hosting window; otherwise both the component
  // and its child window are nested in the parent.
  auto addNative = [&](testsupport::FakeContainer* parent, const char* name, DWORD style) {
    auto* native = testsupport::FakeContainer::Create();
    native->parent = parent ? static_cast<IComponentContainer*>(parent) : window.Get();
    native->window = CreateWindowExA(0, "BUTTON", name, WS_CHILD | WS_VISIBLE | style, 0, 0, 60, 20,
                                     parent ? parent->window : window->Window(), nullptr, nullptr, nullptr);
    native->parent->Append(native->AsUnknown());
    names[native->AsUnknown()] = name;
    natives.push_back(native);
    return native;
  };
  auto* group = addNative(nullptr, "group", BS_GROUPBOX);
  auto* low = addNative(group, "low", WS_TABSTOP | BS_RADIOBUTTON);
  auto* high = addNative(group, "high", WS_TABSTOP | BS_RADIOBUTTON);
  auto* off = addNative(group, "off", WS_TABSTOP | BS_RADIOBUTTON);
  // Disabled, so Tab must skip it; "label" below is skipped because it has no WS_TABSTOP.
  EnableWindow(off->window, FALSE);
  addNative(group, "sounds", WS_TABSTOP | BS_CHECKBOX);
  addNative(group, "label", 0);
  // Checking one radio button of a group takes the tab stop off the others.
  SendMessageA(low->window, BM_SETCHECK, BST_UNCHECKED, 0);
  SendMessageA(high->window, BM_SETCHECK, BST_CHECKED, 0);

  auto pressTab = [&](bool shift) {
    BYTE keys[256] = {};
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    // Takes whichever way a key really arrives: to the hosting window if a windowless component
    // has the focus, else through the check made before a native control gets it.
    const HWND focused = GetFocus();
    if (focused == window->Window()) {
      SendMessageA(focused, WM_KEYDOWN, VK_TAB, 1);
    } else {
      EXPECT_TRUE(HostedWindow::TakeNativeControlKey(MSG{focused, WM_KEYDOWN, VK_TAB, 1}));
    }
    InterfacePtr<IUnknown> now;
    services->GetFocus(now.Receive());
    return names[now.Get()];
  };
  std::vector<std::string> forwards;
  // Seven steps from a make one full round, through the group box and back to a. The unchecked
  // radio button low is a stop as well, although checking affects the tab stop style.
  for (int i = 0; i < 7; ++i) forwards.push_back(pressTab(false));
  EXPECT_EQ(forwards, (std::vector<std::string>{"b", "ok", "cancel", "low", "high", "sounds", "a"}));
  std::vector<std::string> backwards;
  // Going back from a starts at the last stop, sounds, and walks out of the group again to cancel
  // and ok.
  for (int i = 0; i < 5; ++i) backwards.push_back(pressTab(true));
  EXPECT_EQ(backwards, (std::vector<std::string>{"sounds", "high", "low", "cancel", "ok"}));
  // Clears Shift, which would otherwise stay down for later tests on this thread.
  BYTE keys[256] = {};
  SetKeyboardState(keys);

  window->RemoveAll();
  // Children were added after their group, so the reverse order destroys them first. Destroying
  // the group's window first would take its child windows along.
  for (auto native = natives.rbegin(); native != natives.rend(); ++native) {
    DestroyWindow((*native)->window);
    (*native)->Release();
  }
}

// A click puts the system focus into a native control without the host;
// Tab must go on from there every time, not from where the host last put
// the focus, and the windowless component that had it must hear it go.
TEST_F(KeyRoutingTest, TabGoesOnFromTheNativeControlLastClicked) {
  auto addEdit = [this] {
    auto* native = testsupport::FakeContainer::Create();
    native->parent = window.Get();
    native->window = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 70, 50, 20,
                                     window->Window(), nullptr, nullptr, nullptr);
    window->Append(native->AsUnknown());
    // Ties the window to its component, so that a focus change made by the system can be traced to
    // it. The cleanup below removes the entry before the window is destroyed.
    RoutedWindows::Instance().Add(native->window, native->AsUnknown());
    return native;
  };
  auto* name = addEdit();
  auto* profile = addEdit();
  auto focusedComponent = [this] {
    InterfacePtr<IUnknown> focused;
    services->GetFocus(focused.Receive());
    return focused.Get();
  };
  const auto tabFrom = [](HWND control) {
    return HostedWindow::TakeNativeControlKey(MSG{control, WM_KEYDOWN, VK_TAB, 1});
  };

  log.clear();
  SetFocus(name->window);  // the click
  EXPECT_EQ(focusedComponent(), name->AsUnknown());
  // The windowless a had the focus and is told that it lost it, although no call to the focus
  // service was made.
  EXPECT_EQ(log, (Log{"a.releasefocus", "client.focus"}));
  // The same start is repeated: an answer based on the last Tab instead of the actual focus would
  // go wrong from the second round on.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    SetFocus(name->window);
    EXPECT_TRUE(tabFrom(name->window));
    EXPECT_EQ(GetFocus(), profile->window);
    EXPECT_EQ(focusedComponent(), profile->AsUnknown());
  }
  // Back to a windowless component and into the clicked control again.
  EXPECT_TRUE(tabFrom(profile->window));
  EXPECT_EQ(focusedComponent(), a->Unknown());
  // A windowless component has no window of its own, so the system focus goes to the hosting
  // window, which then routes the keys.
  EXPECT_EQ(GetFocus(), window->Window());
  SetFocus(profile->window);
  EXPECT_EQ(focusedComponent(), profile->AsUnknown());

  window->RemoveAll();
  for (auto* native : {name, profile}) {
    RoutedWindows::Instance().Remove(native->window);
    DestroyWindow(native->window);
    native->Release();
  }
}

TEST_F(KeyRoutingTest, AMnemonicIsTheCharacterAfterASingleAmpersand) {
  // The result is in upper case, as in "Se&rver", which gives R. A doubled ampersand is a literal
  // one and is skipped as a pair: in "a&&b&c" the mark is the one before c. An ampersand at the
  // end marks nothing.
  const std::pair<const char*, char> cases[] = {
      {"&Name:", 'N'}, {"Se&rver", 'R'}, {"Tom && Jerry", 0}, {"a&&b&c", 'C'}, {"", 0}, {"end&", 0}};
  for (const auto& [text, mnemonic] : cases) EXPECT_EQ(MnemonicOfMarkup(text), mnemonic) << text;
}

// Alt+letter presses the native control whose label shows the letter
// underlined; a label hands the focus to the control after it. The release
// of an Alt used so never reaches the system, which would enter the menu bar.
TEST_F(KeyRoutingTest, AltAndALetterPressTheControlThatCarriesIt) {
  std::vector<testsupport::FakeContainer*> natives;
  auto addNative = [&](const char* type, const char* text, DWORD style) {
    auto* native = testsupport::FakeContainer::Create();
    native->parent = window.Get();
    native->window = CreateWindowExA(0, type, text, WS_CHILD | WS_VISIBLE | style, 0, 70, 50, 20,
                                     window->Window(), nullptr, nullptr, nullptr);
    window->Append(native->AsUnknown());
    natives.push_back(native);
    return native;
  };
  // The label cannot take the focus itself. It stands directly before the edit, so its letter N
  // leads there.
  addNative("STATIC", "&Name:", 0);
  auto* name = addNative("EDIT", "", WS_TABSTOP);
  auto* archive = addNative("BUTTON", "&Archive a copy", WS_TABSTOP | BS_AUTOCHECKBOX);
  auto focusedComponent = [this] {
    InterfacePtr<IUnknown> focused;
    services->GetFocus(focused.Receive());
    return focused.Get();
  };
  BYTE keys[256] = {};
  keys[VK_MENU] = 0x80;
  SetKeyboardState(keys);
  // Bit 29 of lParam says that Alt is held during the key message.
  const LPARAM withAlt = 1L << 29;
  auto altKey = [&](WPARAM key) {
    return HostedWindow::TakeNativeControlKey(MSG{GetFocus(), WM_SYSKEYDOWN, key, withAlt});
  };

  SetFocus(name->window);
  EXPECT_TRUE(altKey('A'));
  // The letter acts like a click: the box becomes checked, and it also gets the focus.
  EXPECT_EQ(SendMessageA(archive->window, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(focusedComponent(), archive->AsUnknown());
  EXPECT_TRUE(altKey('N'));
  EXPECT_EQ(GetFocus(), name->window);
  EXPECT_FALSE(altKey('Z'));
  // The release is taken because letters were used while Alt was down. The later release, after
  // Alt alone, is left to the system.
  EXPECT_TRUE(HostedWindow::TakeNativeControlKey(MSG{GetFocus(), WM_SYSKEYUP, VK_MENU, withAlt | (3L << 30)}));
  // Alt alone is the menu bar's.
  EXPECT_FALSE(HostedWindow::TakeNativeControlKey(MSG{GetFocus(), WM_SYSKEYDOWN, VK_MENU, withAlt}));
  EXPECT_FALSE(HostedWindow::TakeNativeControlKey(MSG{GetFocus(), WM_SYSKEYUP, VK_MENU, withAlt | (3L << 30)}));
  keys[VK_MENU] = 0;
  SetKeyboardState(keys);

  window->RemoveAll();
  for (auto* native : natives) {
    DestroyWindow(native->window);
    native->Release();
  }
}

TEST_F(KeyRoutingTest, InitialFocusIsGivenWhenTheWindowFirstShows) {
  // A separate state object over the same window. It starts without a focused component, which is
  // why no "a.releasefocus" appears although a has the focus in the services.
  FocusState state(window->Window());
  log.clear();
  // Before the window is shown the choice is only remembered; the empty log proves it.
  ASSERT_EQ(state.SetInitialFocus(b->Unknown()), S_OK);
  EXPECT_TRUE(log.empty());
  state.Shown();
  EXPECT_EQ(log, (Log{"b.takefocus", "client.focus"}));
  log.clear();
  // Showing the window again must not pull the focus back to the initial component.
  state.Shown();
  EXPECT_TRUE(log.empty());
  // Once shown, a new initial focus is given at once.
  state.SetInitialFocus(ok->Unknown());
  EXPECT_EQ(log, (Log{"b.releasefocus", "ok.takefocus", "client.focus"}));
}

TEST_F(KeyRoutingTest, OnlyComponentsThatCanTakeTheFocusGetIt) {
  b->focusable = FALSE;
  // A refused request changes nothing: a still has the focus at the end.
  EXPECT_EQ(services->SetFocus(b->Unknown()), E_FAIL);
  auto* outside = testsupport::FakeContainer::Create();
  EXPECT_EQ(services->SetFocus(outside->AsUnknown()), E_FAIL);
  outside->Release();
  InterfacePtr<IUnknown> focused;
  ASSERT_EQ(services->GetFocus(focused.Receive()), S_OK);
  EXPECT_EQ(focused.Get(), a->Unknown());
}

}  // namespace

// A multi-line edit wants every key: Tab still leaves it (else the rest of
// the window is out of reach), and Ctrl+Tab, which makes no character,
// puts a tab into it.
TEST_F(KeyRoutingTest, TabLeavesAMultiLineEditAndCtrlTabPutsATabInIt) {
  auto* native = testsupport::FakeContainer::Create();
  native->parent = window.Get();
  native->window = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN,
                                   0, 70, 50, 40, window->Window(), nullptr, nullptr, nullptr);
  window->Append(native->AsUnknown());
  const MSG tab{native->window, WM_KEYDOWN, VK_TAB, 1};
  BYTE keys[256] = {};
  InterfacePtr<IUnknown> focused;

  SetFocus(native->window);
  // ES_MULTILINE edits ask for all keys, so a plain Tab has to be taken before the control sees
  // it.
  EXPECT_TRUE(HostedWindow::TakeNativeControlKey(tab));
  ASSERT_EQ(services->GetFocus(focused.Receive()), S_OK);
  EXPECT_EQ(focused.Get(), a->Unknown());  // the last stop: round to the first

  SetFocus(native->window);
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  EXPECT_TRUE(HostedWindow::TakeNativeControlKey(tab));
  ASSERT_EQ(services->GetFocus(focused.Receive()), S_OK);
  EXPECT_EQ(focused.Get(), cancel->Unknown());

  SetFocus(native->window);
  keys[VK_SHIFT] = 0;
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  // Taken here, unlike in a single-line edit, where Ctrl+Tab is left to the control. The text
  // below shows that the host inserted the tab itself, and the focus stays.
  EXPECT_TRUE(HostedWindow::TakeNativeControlKey(tab));
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  char text[8] = {};
  GetWindowTextA(native->window, text, sizeof text);
  EXPECT_STREQ(text, "\t");
  EXPECT_EQ(GetFocus(), native->window);

  window->RemoveAll();
  DestroyWindow(native->window);
  native->Release();
}

// The focus goes nowhere it cannot be seen: a hidden component, a native
// control that is hidden or disabled, is passed over.
TEST_F(KeyRoutingTest, TabPassesOverHiddenAndDisabledControls) {
  auto* native = testsupport::FakeContainer::Create();
  native->parent = window.Get();
  // Created without WS_VISIBLE, so the control starts hidden; the steps below then make it visible
  // but disabled, and at last usable.
  native->window = CreateWindowExA(0, "BUTTON", "n", WS_CHILD | WS_TABSTOP, 0, 70, 50, 20, window->Window(), nullptr,
                                   nullptr, nullptr);
  window->Append(native->AsUnknown());
  ok->SetVisible(FALSE);
  EXPECT_EQ(FocusAfterTabFrom(b->Unknown()), cancel->Unknown());  // not the hidden "ok"
  EXPECT_EQ(FocusAfterTabFrom(cancel->Unknown()), a->Unknown());  // not the hidden native one
  // SW_SHOWNA shows the control without activating it, so the focus is not disturbed.
  ShowWindow(native->window, SW_SHOWNA);
  EnableWindow(native->window, FALSE);
  EXPECT_EQ(FocusAfterTabFrom(cancel->Unknown()), a->Unknown());
  EnableWindow(native->window, TRUE);
  EXPECT_EQ(FocusAfterTabFrom(cancel->Unknown()), native->AsUnknown());

  window->RemoveAll();
  DestroyWindow(native->window);
  native->Release();
}

// The encoder's tool windows hang from its main window's container: each is
// a window of its own, owned by the main one, with stops of its own. Tab and
// Alt+letter in the main window never reach into one, which would take the
// keys away to it.
TEST_F(KeyRoutingTest, TabAndMnemonicsStayOutOfAnOwnedWindowInTheContainer) {
  auto* tool = testsupport::FakeContainer::Create();
  tool->parent = window.Get();
  // A popup with the hosting window as owner: not a child window, although its component sits in
  // the same container.
  tool->window = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "tool", WS_POPUP | WS_VISIBLE, 300, 10, 100, 60,
                                 window->Window(), nullptr, nullptr, nullptr);
  window->Append(tool->AsUnknown());
  Widget::Add(tool, "inside", {10, 10, 50, 30}, &log);
  auto* check = testsupport::FakeContainer::Create();
  check->parent = tool;
  check->window = CreateWindowExA(0, "BUTTON", "&Inside", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 10, 35,
                                  80, 20, tool->window, nullptr, nullptr, nullptr);
  tool->Append(check->AsUnknown());

  // The tool window comes after cancel in the container and holds a focusable widget and a check
  // box. Reaching a proves that neither was counted as a stop.
  EXPECT_EQ(FocusAfterTabFrom(cancel->Unknown()), a->Unknown());  // round, past the tool window
  EXPECT_EQ(FocusAfterTabFrom(a->Unknown()), b->Unknown());

  auto* name = testsupport::FakeContainer::Create();
  name->parent = window.Get();
  name->window = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 70, 50, 20, window->Window(),
                                 nullptr, nullptr, nullptr);
  window->Append(name->AsUnknown());
  SetFocus(name->window);
  BYTE keys[256] = {};
  keys[VK_MENU] = 0x80;
  SetKeyboardState(keys);
  EXPECT_FALSE(HostedWindow::TakeNativeControlKey(MSG{GetFocus(), WM_SYSKEYDOWN, 'I', 1L << 29}));
  EXPECT_EQ(SendMessageA(check->window, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(GetFocus(), name->window);
  keys[VK_MENU] = 0;
  SetKeyboardState(keys);

  window->RemoveAll();
  // The tool's own container still lists its children; it is emptied before they are released
  // below, and the inner window is destroyed before the tool window.
  tool->children.clear();
  for (auto* native : {check, name, tool}) {
    DestroyWindow(native->window);
    native->Release();
  }
}

// Escape that no cancel button takes closes a dialog or tool window (one
// with an owner) as its close box would, whether the focus is on a
// windowless component or in a native control; a main window stays.
TEST_F(KeyRoutingTest, EscapeWithoutACancelButtonClosesOnlyAnOwnedWindow) {
  cancel->isCancel = FALSE;
  auto* native = testsupport::FakeContainer::Create();
  native->parent = window.Get();
  native->window = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 70, 50, 20, window->Window(),
                                   nullptr, nullptr, nullptr);
  window->Append(native->AsUnknown());
  // Closing is requested by a posted WM_CLOSE. Taking the message out of the queue keeps the
  // window alive and makes each answer count only for the presses since the last one.
  const auto closeQueued = [this] {
    MSG closing{};
    return PeekMessageA(&closing, window->Window(), WM_CLOSE, WM_CLOSE, PM_REMOVE) != FALSE;
  };
  const MSG escapeInNative{native->window, WM_KEYDOWN, VK_ESCAPE, 1};

  // Without an owner Escape closes nothing, and the native control keeps the key.
  Keys({{WM_KEYDOWN, VK_ESCAPE, 0x1B}});
  EXPECT_FALSE(HostedWindow::TakeNativeControlKey(escapeInNative));
  EXPECT_FALSE(closeQueued());

  const HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // For a top-level window this index sets the owner, which turns it into a dialog or tool window
  // as far as Escape is concerned.
  SetWindowLongPtrA(window->Window(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  Keys({{WM_KEYDOWN, VK_ESCAPE, 0x1B}});
  EXPECT_TRUE(closeQueued());
  EXPECT_TRUE(HostedWindow::TakeNativeControlKey(escapeInNative));
  EXPECT_TRUE(closeQueued());
  // A cancel button still comes first.
  cancel->isCancel = TRUE;
  Keys({{WM_KEYDOWN, VK_ESCAPE, 0x1B}, {WM_KEYUP, VK_ESCAPE, 0}});
  EXPECT_FALSE(closeQueued());

  // The owner is detached first, because destroying an owner would destroy the window it owns as
  // well.
  SetWindowLongPtrA(window->Window(), GWLP_HWNDPARENT, 0);
  DestroyWindow(owner);
  window->RemoveAll();
  DestroyWindow(native->window);
  native->Release();
}

// Shift+F10 and the Menu key open the focused component's context menu: a
// right click in its middle, which the context handlers hear at that point.
TEST_F(KeyRoutingTest, ShiftF10AndTheMenuKeyRightClickTheFocusedComponent) {
  InterfacePtr<RecordingContextHandler> context;
  MakeObject(context);
  context->log = &log;
  ASSERT_EQ(services->Register(static_cast<IContextMenuHandler*>(context.Get())), S_OK);
  POINT middle{35, 35};  // a's middle, outside b
  ClientToScreen(window->Window(), &middle);
  const std::string at = std::to_string(middle.x) + "," + std::to_string(middle.y);
  // Keeps the button presses and releases. The leading dot matters: ".down " does not match
  // "a.keydown", which the same keys may log.
  const auto presses = [](const Log& seen) {
    Log kept;
    for (const std::string& line : seen) {
      if (line.find(".down ") != std::string::npos || line.find(".up ") != std::string::npos) kept.push_back(line);
    }
    return kept;
  };
  BYTE keys[256] = {};
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  const Log shiftF10 = presses(Keys({{WM_SYSKEYDOWN, VK_F10, 0}}));
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  // a spans (10, 10) to (60, 60), so its middle is (35, 35) in the window and 25,25 in a. The
  // handler hears each half of the click before the component does.
  const Log expected{"context.down " + at, "a.down 25,25 20", "context.up " + at, "a.up 25,25 20"};
  EXPECT_EQ(shiftF10, expected);
  EXPECT_EQ(presses(Keys({{WM_KEYDOWN, VK_APPS, 0}})), expected);
  EXPECT_EQ(presses(Keys({{WM_SYSKEYDOWN, VK_F10, 0}})), Log{});  // F10 alone is the menu bar's
  ASSERT_EQ(services->Unregister(static_cast<IContextMenuHandler*>(context.Get())), S_OK);
}

// A windowless stop is one stop with its parts (a grid and its columns,
// which could take the focus themselves): Tab passes over the parts, and
// from a focused part (a clicked column) goes on after the whole.
TEST_F(KeyRoutingTest, TheInsideOfAWindowlessStopIsPartOfItsStop) {
  Widget* part = Widget::Add(b, "part", {0, 0, 20, 20}, &log);
  EXPECT_EQ(FocusAfterTabFrom(b->Unknown()), ok->Unknown());
  EXPECT_EQ(FocusAfterTabFrom(part->Unknown()), ok->Unknown());
  // Once around from the other side: three Tabs lead over cancel and a to b, and do not stop at
  // the part inside it.
  services->SetFocus(ok->Unknown());
  Keys({{WM_KEYDOWN, VK_TAB, 0}});
  Keys({{WM_KEYDOWN, VK_TAB, 0}});
  Keys({{WM_KEYDOWN, VK_TAB, 0}});
  InterfacePtr<IUnknown> focused;
  services->GetFocus(focused.Receive());
  EXPECT_EQ(focused.Get(), b->Unknown());  // ok, cancel, a, b: the part is no stop
}

// A field reached by Tab has its text selected, to be typed over.
TEST_F(KeyRoutingTest, TabIntoAnEditSelectsItsText) {
  auto* native = testsupport::FakeContainer::Create();
  native->parent = window.Get();
  native->window = CreateWindowExA(0, "EDIT", "320", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 70, 50, 20,
                                   window->Window(), nullptr, nullptr, nullptr);
  window->Append(native->AsUnknown());
  // Puts the caret after the first character with nothing selected, so that a selection found
  // later must come from the Tab.
  SendMessageA(native->window, EM_SETSEL, 1, 1);
  services->SetFocus(cancel->Unknown());
  Keys({{WM_KEYDOWN, VK_TAB, 0}});
  EXPECT_EQ(GetFocus(), native->window);
  // Starting values that cannot be right for a text of three characters; the whole text is
  // selected from 0 to 3.
  DWORD start = 9, end = 9;
  SendMessageA(native->window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 3u);

  window->RemoveAll();
  DestroyWindow(native->window);
  native->Release();
}

TEST_F(InputRoutingTest, AWindowThatIsDestroyedTakesItsTooltipsWithIt) {
  testsupport::UseStagedBroker();
  auto tip = testsupport::MakeText("tip");
  ASSERT_EQ(services->Register(a->Unknown(), tip.Get()), S_OK);
  ASSERT_NE(Tooltips::Instance().ControlOf(window->Window()), nullptr);
  // Destroying the window must also drop the record of its tooltip control. The lookup then gives
  // null, and unregistering the component finds no tool and answers S_FALSE.
  DestroyWindow(window->Window());
  EXPECT_EQ(Tooltips::Instance().ControlOf(window->Window()), nullptr);
  EXPECT_EQ(services->Unregister(a->Unknown()), S_FALSE) << "the tool went with its window";
}
