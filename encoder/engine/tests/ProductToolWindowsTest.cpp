// The product's windows built by the real host from a small layout file: the
// start-up that runs once, tool windows opened once, and the tool-window
// toggle that gives back exactly what it hid. The tool windows are panels of
// the main window here: showing and hiding top-level windows under wine
// waits for the display, a second each.
#include <initializer_list>
#include <string>
#include <vector>

#include "OneManagerRegistry.h"
#include "ProductFixture.h"
#include "TemporaryFolder.h"
#include "TestStage.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/HostServices.h"
#include "interfaces/MessageDispatch.h"
#include "product/Host.h"

namespace {

constexpr char kLayouts[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<layouts xmlns:o="http://ns.zelvik.example/ui/ostrel.v1">
  <layoutdefinition name="primarylayout"><o:window title="Primary" width="120" height="80"/></layoutdefinition>
  <layoutdefinition name="MainWindow"><o:window title="Main" width="300" height="200"/></layoutdefinition>
  <layoutdefinition name="UpgradeNot"><o:window title="Upgrade" width="100" height="60"/></layoutdefinition>
  <layoutdefinition name="inputs"><o:staticlayout width="60" height="40"/></layoutdefinition>
  <layoutdefinition name="JobSettings"><o:staticlayout width="60" height="40"/></layoutdefinition>
  <layoutdefinition name="outputs"><o:staticlayout width="60" height="40"/></layoutdefinition>
  <layoutdefinition name="AudioLimiterWindow"><o:staticlayout width="60" height="40"/></layoutdefinition>
  <layoutdefinition name="SourceProps"><o:staticlayout width="60" height="40"/></layoutdefinition>
  <layoutdefinition name="Log Window"><o:staticlayout width="60" height="40"/></layoutdefinition>
  <layoutdefinition name="StatisticsWindow"><o:staticlayout width="60" height="40"/></layoutdefinition>
</layouts>
)";

// The toggle's tool windows, in the order it hides them.
const std::vector<LONG> kToolTypes = {kWindowInputs,           kWindowJobSettings, kWindowOutputs, kWindowAudioLimiter,
                                      kWindowSourceProperties, kWindowLog,         kWindowStatistics};

class ProductToolWindows : public ProductTest {
 protected:
  ProductToolWindows() {
    HostConfiguration configuration = HostConfiguration::Defaults(testsupport::StagedFolder("bin"));
    std::string error;
    configuration.Apply("plugin ostc 0 1\nplugin ostp 0 1\nplugin osta 0 1\n", testsupport::StageFolder(), error);
    EXPECT_EQ(realHost_.Start(configuration), S_OK) << error;
    host_->ForwardTo(realHost_.ApplicationSite());
    host_->Provide(CLSID_PreferencesHandler, MakeRef<IKestrinPreferences, RecordingPreferences>(heard_).Get());
    host_->Provide(CLSID_LogReceiver, MakeRef<IKestrinLogReceiver, RecordingLogReceiver>(heard_).Get());
  }
  ~ProductToolWindows() override {
    // The windows go with the product, before the host that built them.
    ReleaseProduct();
    host_->ForwardTo(nullptr);
    realHost_.Shutdown();
  }

  // Loads the layout file as the host's layout-load message does, then
  // starts the windows up under the host's top-level container.
  void StartWindows() {
    testsupport::WriteWholeFile(folder_.File("engine.xml"), kLayouts);
    const auto options = Options({{"x", folder_.File("engine.xml").c_str()}});
    ASSERT_EQ(product_->HandleMessage(kMessageLoadLayout, reinterpret_cast<ULONG_PTR>(options.Get())), S_OK);
    ASSERT_TRUE(host_->PumpUntil([this] { return product_->Windows().Document() != nullptr; }));
    ASSERT_EQ(product_->StartUp(nullptr, nullptr), S_OK);
    ASSERT_NE(product_->Windows().MainWindow(), nullptr);
  }

  InterfacePtr<IOstrelComponent> Tool(LONG type) {
    InterfacePtr<IOstrelComponent> component;
    if (IUnknown* window = product_->Windows().ToolWindow(type)) component.QueryFrom(window);
    return component;
  }

  // The tool windows the user sees, in the toggle's order.
  std::vector<LONG> Visible() {
    std::vector<LONG> visible;
    for (LONG type : kToolTypes) {
      auto tool = Tool(type);
      if (tool.IsSet() && tool->IsVisible() && tool->IsShown()) visible.push_back(type);
    }
    return visible;
  }

  // Opens every tool window and shows exactly `shown`.
  void ShowOnly(const std::vector<LONG>& shown) {
    for (LONG type : kToolTypes) {
      ASSERT_EQ(product_->OpenWindow(type), S_OK);
      auto tool = Tool(type);
      ASSERT_TRUE(tool.IsSet()) << "tool window " << type;
      tool->SetVisible(FALSE);
    }
    for (LONG type : shown) Tool(type)->SetVisible(TRUE);
    ASSERT_EQ(Visible(), shown);
  }

  static long ChildCount(IUnknown* container) {
    InterfacePtr<IComponentContainer> children;
    return SUCCEEDED(children.QueryFrom(container)) ? children->GetCount() : -1;
  }

  long TopLevelCount() {
    InterfacePtr<IUnknown> services;
    if (FAILED(host_->CreateInstance(IID_IHostServices, services.Receive()))) return -1;
    return ChildCount(services.Get());
  }

  Host realHost_;
  testsupport::TemporaryFolder folder_;
};

TEST_F(ProductToolWindows, StartUpBuildsTheMainWindowOnce) {
  ASSERT_NO_FATAL_FAILURE(StartWindows());
  IUnknown* main = product_->Windows().MainWindow();
  const long topLevel = TopLevelCount();
  const long underMain = ChildCount(main);
  EXPECT_NE(product_->Windows().ToolWindow(kWindowInputs), nullptr) << "start-up opens the inputs window";
  EXPECT_EQ(product_->StartUp(nullptr, nullptr), S_OK);
  EXPECT_EQ(product_->Windows().MainWindow(), main);
  EXPECT_EQ(TopLevelCount(), topLevel);
  EXPECT_EQ(ChildCount(main), underMain);
}

// The main window's manager gets its main window and then its start (the
// preferences it shows as menu checks and hands to the product), once.
TEST_F(ProductToolWindows, StartUpTellsTheMainWindowManagerItsWindowIsReadyOnce) {
  auto main = MakeRef<IKestrinMainWindowManager, RecordingMainWindowManager>(heard_);
  auto registry = MakeRef<IManagerRegistry, OneManagerRegistry>("Main", main.Get());
  host_->Provide(CLSID_ManagerRegistry, registry.Get());
  ASSERT_NO_FATAL_FAILURE(StartWindows());
  EXPECT_EQ(heard_.Count("Main.MainWindowReady"), 1u);
  EXPECT_EQ(product_->StartUp(nullptr, nullptr), S_OK);
  EXPECT_EQ(heard_.Count("Main.MainWindowReady"), 1u);
}

TEST_F(ProductToolWindows, AToolWindowIsBuiltOnceUnderTheMainWindow) {
  ASSERT_NO_FATAL_FAILURE(StartWindows());
  const long before = ChildCount(product_->Windows().MainWindow());
  ASSERT_EQ(product_->OpenWindow(kWindowLog), S_OK);
  IUnknown* log = product_->Windows().ToolWindow(kWindowLog);
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(product_->OpenWindow(kWindowLog), S_OK);
  EXPECT_EQ(product_->Windows().ToolWindow(kWindowLog), log);
  EXPECT_EQ(ChildCount(product_->Windows().MainWindow()), before + 1);
}

TEST_F(ProductToolWindows, ToggleTwiceGivesBackExactlyTheVisibleWindows) {
  ASSERT_NO_FATAL_FAILURE(StartWindows());
  struct Case {
    std::vector<LONG> shown;
    std::vector<LONG> leftAfterHiding;  // at most five are hidden
  };
  const Case cases[] = {
      {{kWindowOutputs, kWindowLog}, {}},
      {{kWindowInputs}, {}},
      {kToolTypes, {kWindowLog, kWindowStatistics}},
      {{kWindowJobSettings, kWindowOutputs, kWindowAudioLimiter, kWindowSourceProperties, kWindowLog,
        kWindowStatistics},
       {kWindowStatistics}},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(ShowOnly(c.shown));
    ASSERT_EQ(product_->ToggleToolWindows(), S_OK);
    EXPECT_EQ(Visible(), c.leftAfterHiding) << "shown: " << c.shown.size();
    ASSERT_EQ(product_->ToggleToolWindows(), S_OK);
    EXPECT_EQ(Visible(), c.shown) << "shown: " << c.shown.size();
  }
}

TEST_F(ProductToolWindows, ToggleWithNothingVisibleHidesNothingAndStaysShowing) {
  ASSERT_NO_FATAL_FAILURE(StartWindows());
  ASSERT_NO_FATAL_FAILURE(ShowOnly({}));
  ASSERT_EQ(product_->ToggleToolWindows(), S_OK);
  // Nothing was hidden, so the next toggle hides again rather than restoring.
  Tool(kWindowLog)->SetVisible(TRUE);
  ASSERT_EQ(product_->ToggleToolWindows(), S_OK);
  EXPECT_EQ(Visible(), std::vector<LONG>{});
  ASSERT_EQ(product_->ToggleToolWindows(), S_OK);
  EXPECT_EQ(Visible(), std::vector<LONG>{kWindowLog});
}

}  // namespace

TEST_F(ProductToolWindows, StartUpRunsTheAutomaticUpdateCheckAndTheMenuAsksForAUserCheckBeforeItsWindow) {
  auto* upgrade = new SlotRecordingManager(heard_, "Upgrade", {IID_IKestrinUpgradeNotificationWindowManager});
  ASSERT_EQ(product_->RegisterManager(upgrade, "UpgradeNot"), S_OK);
  ASSERT_NO_FATAL_FAILURE(StartWindows());
  // CheckNow (slot 8) once the start-up's window is made, no RequestCheck (slot 9).
  EXPECT_EQ(heard_.Count("Upgrade.slot8"), 1u);
  EXPECT_EQ(heard_.Count("Upgrade.slot9"), 0u);
  IUnknown* main = product_->Windows().MainWindow();
  const long windows = TopLevelCount() + ChildCount(main);
  EXPECT_EQ(product_->ShowUpgradeNotification(), S_OK);
  EXPECT_EQ(heard_.Count("Upgrade.slot9"), 1u);
  EXPECT_EQ(heard_.Count("Upgrade.slot8"), 1u);
  EXPECT_EQ(TopLevelCount() + ChildCount(main), windows + 1) << "the menu's window is made anew";
  upgrade->Release();
}

namespace {

// Opened for the first time, the gain window starts with the gain off and the
// source window with the selected job's input.
TEST_F(ProductToolWindows, TheGainAndSourceWindowsStartFromTheSelection) {
  auto* gain = new SlotRecordingManager(heard_, "Gain", {IID_IKestrinAudioLimiterWindowManager});
  auto* source = new SlotRecordingManager(heard_, "Source", {IID_IKestrinSourcePropertiesWindowManager});
  ASSERT_EQ(product_->RegisterManager(gain, "AudioLimiterWindowManagerInterface"), S_OK);
  ASSERT_EQ(product_->RegisterManager(source, "SourcePropertiesWindowManager"), S_OK);
  ASSERT_NO_FATAL_FAILURE(StartWindows());
  product_->SelectJobs(std::vector<LONG>{AddJob({})});
  heard_.Clear();
  for (int open = 0; open < 2; ++open) {
    ASSERT_EQ(product_->OpenWindow(kWindowAudioLimiter), S_OK);
    ASSERT_EQ(product_->OpenWindow(kWindowSourceProperties), S_OK);
  }
  EXPECT_EQ(heard_.Count("Gain.slot8"), 1u) << "DisableGain, once";
  EXPECT_EQ(heard_.Count("Source.slot8"), 1u) << "SetSelected, once";
  gain->Release();
  source->Release();
}

}  // namespace

namespace {

TEST_F(ProductToolWindows, ALayoutFileWithoutThePrimaryLayoutIsAFailedLoad) {
  testsupport::WriteWholeFile(folder_.File("other.xml"), R"(<?xml version="1.0" encoding="UTF-8"?>
<layouts xmlns:o="http://ns.zelvik.example/ui/ostrel.v1">
  <layoutdefinition name="other"><o:window title="Other" width="120" height="80"/></layoutdefinition>
</layouts>
)");
  const auto options = Options({{"x", folder_.File("other.xml").c_str()}});
  EXPECT_EQ(product_->HandleMessage(kMessageLoadLayout, reinterpret_cast<ULONG_PTR>(options.Get())), E_FAIL);
}

}  // namespace
