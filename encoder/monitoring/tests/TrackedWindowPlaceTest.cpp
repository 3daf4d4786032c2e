// Where a window of layouts/kestrin.xml that keeps its place in
// kestrin.pref opens and what it leaves there: the statistics window built
// by the real host with the demo product, placed, maximised and destroyed
// as a user and the host would.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "DemoProductHost.h"
#include "LogViewerFixture.h"
#include "MessagePump.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "interfaces/Component.h"
#include "interfaces/NativeWindow.h"
#include "kestrin/WindowManager.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/ShowingWindowManagerFace.h"

namespace {

class TrackedWindowPlace : public ::testing::Test {
 protected:
  ~TrackedWindowPlace() override { host_.Stop(); }

  // Starts with the statistics window's place kept at `x`, `y` and shows it.
  void StartAt(long x, long y) {
    std::string preferences = PreferencesText("");
    const std::string kept = "<StatisticsWindowManager XPosition=\"" + std::to_string(x) + "\" YPosition=\"" +
                             std::to_string(y) + "\" XSize=\"753\" YSize=\"196\"/>";
    preferences.replace(preferences.find("<applicationState>") + 18, 0, kept);
    ASSERT_NO_FATAL_FAILURE(host_.Stage({"eqlo3290.dll"}));
    host_.WritePreferences(preferences);
    ASSERT_NO_FATAL_FAILURE(host_.Start("kestrin.xml"));
    ASSERT_EQ(host_.demo->SelectJobs(0), S_OK);  // opens the window
    InterfacePtr<IManagerRegistry> registry;
    InterfacePtr<IUnknown> manager;
    ASSERT_EQ(CreateSiteObject(host_.host.ApplicationSite(), CLSID_ManagerRegistry, registry.Receive()), S_OK);
    ASSERT_EQ(registry->FindManager("StatisticsWindowManager", manager.Receive()), S_OK);
    ASSERT_EQ(FaceOf<IKestrinShowingWindowManager>(manager.Get())->ShowManagedWindow(1), S_OK);
    InterfacePtr<IUnknown> window;
    ASSERT_EQ(host_.demo->GetStatisticsWindow(window.Receive()), S_OK);
    native_ = FaceOf<INativeWindow>(window.Get())->GetWindow();
    ASSERT_TRUE(Pump([this] { return IsWindowVisible(native_) != FALSE; }));
  }

  // The value kept under the statistics window's section once the host
  // has ended and written the file.
  std::string Kept(const char* key) {
    std::ifstream file(host_.folder.Preferences(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::smatch section;
    const std::string all = text.str();
    if (!std::regex_search(all, section, std::regex("<StatisticsWindowManager[^>]*>"))) return "<no section>";
    std::smatch value;
    const std::string attributes = section.str();
    if (!std::regex_search(attributes, value, std::regex(std::string(key) + "=\"([^\"]*)\""))) return "<none>";
    return value[1];
  }

  static bool Pump(const std::function<bool()>& done) { return testsupport::PumpMessagesUntil(done, 10000); }

  static RECT WorkArea() {
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
  }

  DemoProductHost host_;
  HWND native_ = nullptr;
};

TEST_F(TrackedWindowPlace, AKeptPlaceBeyondTheScreenOpensInsideItsWorkArea) {
  const RECT area = WorkArea();
  ASSERT_NO_FATAL_FAILURE(StartAt(area.right - 100, 120));
  RECT frame{};
  ASSERT_TRUE(GetWindowRect(native_, &frame));
  EXPECT_EQ(frame.right, area.right) << "the whole frame, not only the client area, moves into the work area";
  EXPECT_EQ(frame.top, 120) << "the kept height stays";
}

TEST_F(TrackedWindowPlace, AMaximisedWindowKeepsItsRestoredPlace) {
  ASSERT_NO_FATAL_FAILURE(StartAt(150, 200));
  RECT client{};
  GetClientRect(native_, &client);
  ShowWindow(native_, SW_MAXIMIZE);
  ASSERT_TRUE(Pump([this] { return IsZoomed(native_) != FALSE; }));
  host_.Stop();
  EXPECT_EQ(Kept("XPosition"), "150");
  EXPECT_EQ(Kept("YPosition"), "200");
  EXPECT_EQ(Kept("XSize"), std::to_string(client.right)) << "the client area's size, not the frame's";
  EXPECT_EQ(Kept("YSize"), std::to_string(client.bottom));
  EXPECT_EQ(Kept("Maximized"), "true");
}

TEST_F(TrackedWindowPlace, AWindowGoneBeforeItsActorLetsGoKeepsThePlaceItWasClosedAt) {
  ASSERT_NO_FATAL_FAILURE(StartAt(150, 200));
  SetWindowPos(native_, nullptr, 260, 240, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The user closes it (it hides); later it goes with its owner, before
  // the host lets go of its actor.
  SendMessageA(native_, WM_CLOSE, 0, 0);
  ASSERT_TRUE(Pump([this] { return IsWindowVisible(native_) == FALSE; }));
  DestroyWindow(native_);
  host_.Stop();
  EXPECT_EQ(Kept("XPosition"), "260");
  EXPECT_EQ(Kept("YPosition"), "240");
  EXPECT_NE(Kept("XSize"), "0");
}

}  // namespace
