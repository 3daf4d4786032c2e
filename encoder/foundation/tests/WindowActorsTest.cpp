// The window actors against fake windows, a recording manager found through
// the shared registry, and the encoder preferences in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ActorHostTest.h"
#include "FakeWindow.h"
#include "FakeObject.h"
#include "TestElements.h"
#include "RecordingPreferences.h"
#include "RecordingWindowManager.h"
#include "ServiceHost.h"
#include "StagedBroker.h"
#include "core/com/InterfacePtr.h"
#include "kestrin/ManagerRegistry.h"
#include "kestrin/ManagerTable.h"
#include "kestrin/EncoderWindowActors.h"
#include "startup/ComponentLibrary.h"

using testsupport::FakeRef;
using testsupport::MakeFake;

namespace {

class WindowActorsTest : public ActorHostTest {
 protected:
  // The base SetUp comes first, as host_ is used right after it. A fatal failure in a called
  // function only returns from that function, so ASSERT_NO_FATAL_FAILURE is what stops this one
  // too.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ActorHostTest::SetUp());
    // The entry has to be the one that element_ names in its manager attribute, since the actors
    // find the manager through that name.
    host_->Provide(kManagers[7].classId, manager_);  // "Log"
    host_->Provide(CLSID_PreferencesHandler, preferences_);
    element_.With("role", "LogWindow").With("manager", "Log");
  }

  // Built anew for each test, so the recorded calls and kept preferences last for one test only,
  // though the actors made within it share them.
  FakeRef<RecordingWindowManager> manager_ = MakeFake<RecordingWindowManager>();
  FakeRef<RecordingPreferences> preferences_ = MakeFake<RecordingPreferences>();
  testsupport::ElementRef element_ = testsupport::Element("BasicWindowActor");
};

// One CloseWindowActor serves two windows here. Two ListenTo calls give one RegisterActor and
// three StopListening calls one UnregisterActor, so the manager hears only of the first attach and
// the last real detach.
TEST_F(WindowActorsTest, CountedActorsRegisterWithTheFirstWindowAndUnregisterWithTheLast) {
  auto first = MakeFake<FakeWindow>();
  auto second = MakeFake<FakeWindow>();
  InterfacePtr<IUnknown> actor = NewActor<CloseWindowActor>();
  auto face = FaceOf<IActor>(actor);
  ASSERT_EQ(face->ListenTo(first, element_.Get()), S_OK);
  ASSERT_EQ(face->ListenTo(second, element_.Get()), S_OK);
  second->FireActivated(1);
  second->FireCloseQuery();
  EXPECT_EQ(FaceOf<IKestrinCloseWindowActor>(actor)->CloseWindow(), S_OK);
  EXPECT_EQ(*second->log, std::vector<std::string>{"QueryClose 1"}) << "the window attached last is closed";
  EXPECT_EQ(face->StopListening(first), S_OK);
  EXPECT_NE(manager_->ActorOf("LogWindow"), nullptr);
  EXPECT_EQ(face->StopListening(second), S_OK);
  EXPECT_EQ(face->StopListening(second), S_OK) << "a detach too many";
  EXPECT_EQ(manager_->Calls(), (std::vector<std::string>{"RegisterActor LogWindow", "WindowClosed",
                                                          "UnregisterActor null LogWindow"}));
}

TEST_F(WindowActorsTest, WindowActorRelaysEventsAndHidesAWindowTheManagerKeeps) {
  auto window = MakeFake<FakeWindow>();
  InterfacePtr<IUnknown> actor = NewActor<WindowActor>();
  ASSERT_EQ(FaceOf<IActor>(actor)->ListenTo(window, element_.Get()), S_OK);
  window->FireActivated(1);
  window->FireShowState(2);
  EXPECT_EQ(window->FireCloseQuery(), 1);
  EXPECT_TRUE(window->visible);
  // With the manager's vote at 0 the same query answers 0 and the window is hidden, whereas the
  // first query answered 1 and left it visible. Both appear in the manager's calls, so it is asked
  // each time.
  manager_->closeVote = 0;
  EXPECT_EQ(window->FireCloseQuery(), 0);
  EXPECT_FALSE(window->visible);
  EXPECT_EQ(manager_->Calls(),
            (std::vector<std::string>{"RegisterActor LogWindow", "Listener.WindowActivated 1",
                                      "Listener.WindowShowStateChanged 2", "Listener.WindowCloseQuery",
                                      "Listener.WindowCloseQuery"}));
  FaceOf<IActor>(actor)->StopListening(window);
}

TEST_F(WindowActorsTest, BasicWindowActorKeepsWherePositionSizeAndMaximizedStateAcrossLayouts) {
  element_.With("trackPositionandSize", "true");
  auto window = MakeFake<FakeWindow>();
  window->position = POINT{40, 30};
  window->size = SIZE{300, 200};
  InterfacePtr<IUnknown> actor = NewActor<BasicWindowActor>();
  ASSERT_EQ(FaceOf<IActor>(actor)->ListenTo(window, element_.Get()), S_OK);
  EXPECT_EQ(window->position.x, 40) << "nothing stored yet: the layout's place stays";
  window->position = POINT{120, 90};
  window->size = SIZE{500, 400};
  window->FireShowState(1);
  // Position and size were set on the fake directly; by the time this returns the actor must have
  // stored them. The next actor and window are new objects and share only the fixture's fakes with
  // these.
  ASSERT_EQ(FaceOf<IActor>(actor)->StopListening(window), S_OK);

  auto reopened = MakeFake<FakeWindow>();
  InterfacePtr<IUnknown> again = NewActor<BasicWindowActor>();
  ASSERT_EQ(FaceOf<IActor>(again)->ListenTo(reopened, element_.Get()), S_OK);
  EXPECT_EQ(reopened->position.x, 120);
  EXPECT_EQ(reopened->position.y, 90);
  EXPECT_EQ(reopened->size.cx, 500);
  EXPECT_EQ(reopened->size.cy, 400);
  // The order counts: position and size reach the window before the maximised state, while it is
  // still in its normal state.
  EXPECT_EQ(*reopened->log, (std::vector<std::string>{"window.SetPosition 120,90", "window.SetSize 500x400",
                                                      "SetShowState 1"}))
      << "reopens maximized";
  FaceOf<IActor>(again)->StopListening(reopened);
}

// A window made hidden for later is not shown by its kept maximised state:
// it opens maximised when it is shown.
TEST_F(WindowActorsTest, AHiddenWindowKeptMaximisedOpensMaximisedWhenShown) {
  element_.With("trackPositionandSize", "true");
  auto window = MakeFake<FakeWindow>();
  InterfacePtr<IUnknown> actor = NewActor<BasicWindowActor>();
  ASSERT_EQ(FaceOf<IActor>(actor)->ListenTo(window, element_.Get()), S_OK);
  window->FireShowState(1);
  ASSERT_EQ(FaceOf<IActor>(actor)->StopListening(window), S_OK);

  auto hidden = MakeFake<FakeWindow>();
  hidden->visible = false;
  InterfacePtr<IUnknown> again = NewActor<BasicWindowActor>();
  ASSERT_EQ(FaceOf<IActor>(again)->ListenTo(hidden, element_.Get()), S_OK);
  EXPECT_EQ(std::count(hidden->log->begin(), hidden->log->end(), "SetShowState 1"), 0) << "maximised while hidden";
  EXPECT_EQ(FaceOf<IKestrinBasicWindowActor>(again)->ShowWindow(TRUE), S_OK);
  // SW_SHOWMAXIMIZED is 3, so the entry is "Show 3": the kept state arrives with the show command
  // itself.
  EXPECT_EQ(std::count(hidden->log->begin(), hidden->log->end(), "Show " + std::to_string(SW_SHOWMAXIMIZED)), 1);
  FaceOf<IActor>(again)->StopListening(hidden);
}

TEST_F(WindowActorsTest, BasicWindowActorBringsAnOffScreenWindowIntoTheWorkArea) {
  RECT area{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
  struct Case {
    POINT at;
    POINT expected;
  };
  const SIZE size{200, 100};
  // Expected places are worked out from the real work area, so they fit the screen the test runs
  // on. Each axis is corrected alone and only as far as needed. With a work area of 0,0 to
  // 1920,1040 and the 200x100 window, -500,10 becomes 0,10; 2220,1340 becomes 1720,940 (1920-200
  // and 1040-100); 10,-40 becomes 10,0; and 10,10 stays.
  const Case cases[] = {
      {{area.left - 500, area.top + 10}, {area.left, area.top + 10}},
      {{area.right + 300, area.bottom + 300}, {area.right - size.cx, area.bottom - size.cy}},
      {{area.left + 10, area.top - 40}, {area.left + 10, area.top}},
      {{area.left + 10, area.top + 10}, {area.left + 10, area.top + 10}},
  };
  for (const Case& c : cases) {
    auto window = MakeFake<FakeWindow>();
    window->position = c.at;
    window->size = size;
    InterfacePtr<IUnknown> actor = NewActor<BasicWindowActor>();
    ASSERT_EQ(FaceOf<IActor>(actor)->ListenTo(window, element_.Get()), S_OK);
    EXPECT_EQ(FaceOf<IKestrinBasicWindowActor>(actor)->ShowWindow(TRUE), S_OK);
    EXPECT_EQ(window->position.x, c.expected.x) << c.at.x << "," << c.at.y;
    EXPECT_EQ(window->position.y, c.expected.y) << c.at.x << "," << c.at.y;
    EXPECT_TRUE(window->visible);
    FaceOf<IActor>(actor)->StopListening(window);
  }
}

TEST_F(WindowActorsTest, BasicWindowActorAnswersWhetherItsWindowShows) {
  auto window = MakeFake<FakeWindow>();
  InterfacePtr<IUnknown> actor = NewActor<BasicWindowActor>();
  auto face = FaceOf<IKestrinBasicWindowActor>(actor);
  EXPECT_FALSE(face->IsVisible());  // no window yet
  ASSERT_EQ(FaceOf<IActor>(actor)->ListenTo(window, element_.Get()), S_OK);
  ASSERT_EQ(face->ShowWindow(TRUE), S_OK);
  EXPECT_TRUE(face->IsVisible());
  ASSERT_EQ(face->ShowWindow(FALSE), S_OK);
  EXPECT_FALSE(face->IsVisible());
  FaceOf<IActor>(actor)->StopListening(window);
}

TEST_F(WindowActorsTest, BasicWindowActorHidesOnCloseAndLetsTheManagerKeepTheWindow) {
  struct Case {
    const char* hideOnClose;
    HRESULT managerAnswer;
    bool visibleAfter;
    long proceed;
  };
  // The first row hides the window and refuses the close. The other two leave it visible and the
  // manager decides: E_FAIL lets the close go on (1), while S_OK keeps the window open (0).
  for (const Case& c : {Case{"true", S_OK, false, 0}, Case{"false", E_FAIL, true, 1}, Case{"false", S_OK, true, 0}}) {
    // A local element in place of element_, because hideonclose changes from row to row.
    auto element = testsupport::Element("BasicWindowActor");
    element.With("role", "LogWindow").With("manager", "Log").With("hideonclose", c.hideOnClose);
    manager_->closeQueryResult = c.managerAnswer;
    auto window = MakeFake<FakeWindow>();
    InterfacePtr<IUnknown> actor = NewActor<BasicWindowActor>();
    ASSERT_EQ(FaceOf<IActor>(actor)->ListenTo(window, element.Get()), S_OK);
    window->FireActivated(7);
    EXPECT_EQ(FaceOf<IKestrinBasicWindowActor>(actor)->GetActivationValue(), 7);
    EXPECT_EQ(window->FireCloseQuery(), c.proceed) << c.hideOnClose;
    EXPECT_EQ(window->visible != FALSE, c.visibleAfter) << c.hideOnClose;
    FaceOf<IActor>(actor)->StopListening(window);
  }
}

TEST_F(WindowActorsTest, BasicWindowActorNeedsEveryWindowFace) {
  auto window = MakeFake<FakeWindow>();
  // One refused interface is enough to fail ListenTo, and the manager has heard nothing by then,
  // so no registration is left to undo.
  window->answersGeometry = false;
  InterfacePtr<IUnknown> actor = NewActor<BasicWindowActor>();
  EXPECT_EQ(FaceOf<IActor>(actor)->ListenTo(window, element_.Get()), E_NOINTERFACE);
  EXPECT_TRUE(manager_->Calls().empty()) << "fails before registering";
  // The failed attach leaves the actor with no window to show, hence E_FAIL, although the fake
  // window itself still exists.
  EXPECT_EQ(FaceOf<IKestrinBasicWindowActor>(actor)->ShowWindow(TRUE), E_FAIL);
  FaceOf<IActor>(actor)->StopListening(window);
}

}  // namespace
