// Every shipped layout is built on the real host with the plug-ins of its own
// configuration (the .cfg of the same name, else a default host's) and taken
// down as a closing window is. Afterwards nothing but its parent may hold an
// element of the layout: a component, actor or handler that kept one would
// keep the whole layout file, and with it its window's memory, for the rest
// of the process.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BrokerObjects.h"
#include "FakeObject.h"
#include "HostTestSupport.h"
#include "LayoutDocument.h"
#include "LayoutElement.h"
#include "LayoutParser.h"
#include "MessagePump.h"
#include "ProcessFigures.h"
#include "RecordingErrorSink.h"
#include "LayoutBuilding.h"
#include "SourceTree.h"
#include "core/components/SiteLookups.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/Input.h"
#include "interfaces/KeyHandler.h"
#include "interfaces/LayoutFactoryFaces.h"

namespace {

// "tag (line n)" of every element below `element` (itself included) that is
// held by more than its parent.
void CollectHeld(LayoutElement* element, std::vector<std::string>& held) {
  if (element->RefCount() != 1) {
    held.push_back(element->Tag() + " (line " + std::to_string(element->Line()) + ") held " +
                   std::to_string(element->RefCount()) + " times");
  }
  for (LayoutElement* child : element->ChildElements()) CollectHeld(child, held);
}

// A shipped layout loaded on a real host with the plug-ins of its own
// configuration, for building its definitions; the host shuts down at the end.
class ShippedLayoutHost {
 public:
  // Call with ASSERT_NO_FATAL_FAILURE.
  void Open(const std::string& layout) {
    std::string error;
    ASSERT_EQ(S_OK, hosttest::ShippedLayoutConfiguration(layout, configuration, error)) << error;
    ASSERT_NO_FATAL_FAILURE(hosttest::StartBuildingHost(host, configuration, builder, errors));
    ASSERT_EQ(S_OK, CreateSiteObject(host.ApplicationSite(), CLSID_LayoutFactory, factory.Receive()));
    ASSERT_EQ(S_OK, hosttest::LoadLayout(factory.Get(), SourceTreePath("layouts\\") + layout, loaded)) << layout;
  }
  int BuildAndTakeDownEach() { return hosttest::BuildAndTakeDownEach(host, builder.Get(), factory.Get(), loaded.Get()); }
  ~ShippedLayoutHost() {
    loaded.Release();
    factory.Release();
    builder.Release();
    host.Shutdown();
  }

  hosttest::RecordedReports boxes;
  testsupport::FakeRef<testsupport::RecordingErrorSink> errors = testsupport::MakeFake<testsupport::RecordingErrorSink>();
  HostConfiguration configuration;
  Host host;
  InterfacePtr<IComponentBuilder> builder;
  InterfacePtr<ILayoutFactory> factory;
  InterfacePtr<IUnknown> loaded;
};

class WindowTakeDownTest : public testing::TestWithParam<std::string> {};

TEST_P(WindowTakeDownTest, NothingButItsParentHoldsAnElementAfterItsWindowIsTakenDown) {
  const std::string layout = GetParam();
  ShippedLayoutHost shipped;
  ASSERT_NO_FATAL_FAILURE(shipped.Open(layout));
  LayoutDocument* document = AsLayoutDocument(shipped.loaded.Get());
  ASSERT_NE(nullptr, document);
  {
    hosttest::RegisteredProduct product(shipped.host, shipped.configuration.product);
    ASSERT_EQ(S_OK, product.Status()) << layout;
    EXPECT_GT(shipped.BuildAndTakeDownEach(), 0) << layout << " built no window";
  }

  std::vector<std::string> held;
  CollectHeld(document->Root(), held);
  std::string list;
  for (const std::string& line : held) list += "\n  " + line;
  EXPECT_TRUE(held.empty()) << layout << ":" << list;
}

// The encoder's windows opened under another product (kshost -layout with the
// default product): their managers find no product that the host runs. A
// product made for a manager alone would hold the manager as the manager holds
// it, so nothing would stop it, and its threads would run on as the host
// unloads its plug-in: code no longer there for a thread not yet started.
TEST(EncoderWindowsUnderAnotherProductTest, LeaveNoThreadOfTheProductsPlugInRunning) {
  ShippedLayoutHost shipped;
  ASSERT_NO_FATAL_FAILURE(shipped.Open("kestrin.xml"));
  EXPECT_GT(shipped.BuildAndTakeDownEach(), 0);
  // The plug-ins are still loaded.
  const HMODULE engine = GetModuleHandleA("kest3290.dll");
  ASSERT_NE(engine, nullptr) << "no manager asked for the product";
  EXPECT_EQ(0u, testsupport::ThreadsStartedIn(engine));
}

// The same windows opened and closed again and again, as in a long session:
// each actor that asks for a manager fails to attach, as the manager finds no
// running product after making two products to compare. Those attempts must
// give back all they took, or each build keeps memory for good.
TEST(EncoderWindowsUnderAnotherProductTest, KeepNoMemoryFromBuildToBuild) {
  constexpr int kBuilds = 10;
  // Less than one lock record a build: a destroyed std::recursive_mutex
  // kept its record, one for each product made to compare and one for the
  // gain window's actor, 13 a build.
  constexpr long long kBoundBytes = kBuilds * 24;
  ShippedLayoutHost shipped;
  ASSERT_NO_FATAL_FAILURE(shipped.Open("meters.xml"));
  const auto heapInUse = [] {
    testsupport::PumpMessagesUntil([] { return false; }, 50);  // deferred take-downs
    return static_cast<long long>(testsupport::MeasureProcess().heapBytes);
  };
  // The first builds fill the caches (images, fonts, the plug-ins' classes);
  // the reports of the measured builds go into room made before.
  for (int build = 0; build < 3; ++build) ASSERT_EQ(2, shipped.BuildAndTakeDownEach());
  shipped.errors->reports.clear();
  shipped.errors->reports.reserve(kBuilds * 16);
  const long long before = heapInUse();
  for (int build = 0; build < kBuilds; ++build) shipped.BuildAndTakeDownEach();
  const bool attachFailed =
      std::any_of(shipped.errors->reports.begin(), shipped.errors->reports.end(),
                  [](const auto& report) { return report.message == "Failed to attach actor - MenuActor"; });
  shipped.errors->reports.clear();
  const long long after = heapInUse();

  EXPECT_TRUE(attachFailed) << "the managers' failing lookups did not run";
  EXPECT_LT(after - before, kBoundBytes) << (after - before) / kBuilds << " bytes a build";
}

// A context menu builds its items at each showing and at each key it
// searches, and destroys them again: items bound to an actor must be taken
// down through the host, which detaches their actors, or every key pressed
// in a window would keep a menu's items bound in the host for good.
TEST(MenuItemsTakeDownTest, ItemsBuiltToSearchAKeyLetGoOfTheirActors) {
  hosttest::PluginRecord record;
  hosttest::RecordedReports boxes;
  auto errors = testsupport::MakeFake<testsupport::RecordingErrorSink>();
  Host host;
  InterfacePtr<IComponentBuilder> builder;
  ASSERT_NO_FATAL_FAILURE(hosttest::StartBuildingHost(host, hosttest::ControlsTestConfiguration(), builder, errors));
  InterfacePtr<LayoutDocument> document;
  std::string error;
  ASSERT_EQ(S_OK, ParseLayoutText("<layouts xmlns:o=\"" + hosttest::TestNamespace() +
                                      "\"><layoutdefinition name=\"main\"><o:window width=\"200\" height=\"100\">"
                                      "<o:contextmenu id=\"menu\"><o:menuitem label=\"&amp;One\" actor=\"probeactor\"/>"
                                      "<o:menuitem label=\"&amp;Two\" actor=\"probeactor\"/></o:contextmenu>"
                                      "</o:window></layoutdefinition></layouts>",
                                  document, error))
      << error;
  LayoutElement* main = FindLayoutDefinition(document->Root(), "main");
  InterfacePtr<IUnknown> window;
  ASSERT_EQ(S_OK, builder->Build(host.Services(), main, window.Receive()));
  InterfacePtr<IKeyHandler> menu;
  ASSERT_EQ(S_OK, menu.QueryFrom(hosttest::BuiltById(main, "menu").Get()));

  const KeyEvent unknown{'Q', 0, kKeyFlagDown, 0};
  for (int press = 0; press < 3; ++press) EXPECT_TRUE(FAILED(menu->HandleKey(&unknown)));
  menu.Release();
  testsupport::PumpMessagesUntil([] { return false; }, 50);
  long attached = 0;
  long detached = 0;
  for (const std::string& line : record.Lines()) {
    attached += line.rfind("ListenTo ", 0) == 0;
    detached += line.rfind("StopListening ", 0) == 0;
  }
  EXPECT_EQ(6, attached);
  EXPECT_EQ(attached, detached);
  EXPECT_TRUE(errors->Messages().empty());

  ASSERT_EQ(S_OK, ServiceListAddById(host.ApplicationSite(), window.Get(), false));
  window.Release();
  host.Services()->RemoveAll();
}

INSTANTIATE_TEST_SUITE_P(ShippedLayouts, WindowTakeDownTest, testing::ValuesIn(hosttest::ShippedLayoutNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (char c : info.param.substr(0, info.param.size() - 4)) {
                             if (isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

}  // namespace
