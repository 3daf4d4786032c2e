/*
 * These tests cover how a host finds, loads and unloads its plug-in DLLs. A plug-in with a
 * matching index can be known by its rows without being loaded, and is then loaded when an element
 * name or class id of it is first asked for. Several tests therefore run one host first just to
 * leave indexes behind, then start a second and watch the loaded modules, the plug-in's own log
 * and the recorded reports.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "HostTestPlugin.h"
#include "HostTestSupport.h"
#include "TestStage.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/Product.h"

namespace {

// Starts and stops a host over `configuration`, so that every plug-in of it
// has an index that matches its DLL (a plug-in without one loads at start
// and is indexed then).
void IndexPlugins(const HostConfiguration& configuration) {
  // The host ends with this function, so its DLLs are let go before the caller starts its own host
  // and looks for loaded modules.
  Host host;
  ASSERT_EQ(S_OK, host.Start(configuration));
}

// Gives null when no library has exactly this file name. The pointer belongs to the host and is
// valid only while the host keeps its libraries.
const PluginLibrary* LibraryNamed(const Host& host, const std::string& fileName) {
  for (const auto& library : host.Plugins().Libraries()) {
    if (library->FileName() == fileName) return library.get();
  }
  return nullptr;
}

}  // namespace

using hosttest::ControlsTestConfiguration;
using hosttest::PluginRecord;
using hosttest::RecordedReports;
using hosttest::ScopedVariable;
using hosttest::TestConfiguration;
using hosttest::TestNamespace;

TEST(PluginRegistry, LoadsPluginsByBuiltNameAndMapsTheirElementsAndClasses) {
  RecordedReports reports;
  Host host;
  ASSERT_EQ(S_OK, host.Start(TestConfiguration()));
  const PluginRegistry& plugins = host.Plugins();
  ASSERT_EQ(3u, plugins.Libraries().size());
  // The test relies on the order of the libraries here; the file name checks below confirm that
  // positions 0 and 2 are the expected ones.
  const PluginLibrary* product = plugins.Libraries()[0].get();
  const PluginLibrary* test = plugins.Libraries()[2].get();
  EXPECT_EQ("ostp3201.dll", product->FileName());
  EXPECT_EQ("hstt3201.dll", test->FileName());
  EXPECT_EQ(TestNamespace(), test->Namespace());

  struct Case {
    std::string tag;
    const CLSID* classId;  // null: not resolved
  };
  const std::string ns = TestNamespace() + ":";
  const Case cases[] = {
      {ns + "recorder", &CLSID_HostTestRecorder},
      {"recorder", &CLSID_HostTestRecorder},
      {ns + "Plain", &CLSID_HostTestPlain},  // case is ignored when nothing matches exactly
      {"PLAIN", &CLSID_HostTestPlain},
      {"urn:elsewhere:recorder", nullptr},  // not a namespace of a loaded library
      {ns + "window", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const PluginRegistry::Resolved resolved = plugins.ResolveElement(c.tag);
    if (c.classId == nullptr) {
      EXPECT_EQ(nullptr, resolved.library) << c.tag;
    } else {
      EXPECT_EQ(test, resolved.library) << c.tag;
      EXPECT_TRUE(IsEqualCLSID(*c.classId, resolved.classId)) << c.tag;
    }
  }
  EXPECT_EQ(test, plugins.FindClass(CLSID_HostTestPlain));
  EXPECT_EQ(product, plugins.FindClass(CLSID_DefaultProduct));
  EXPECT_EQ(nullptr, plugins.FindClass(IID_IUnknown));
  // The failed lookups above must be silent: an unknown tag or class id is an answer, not an error
  // to report.
  EXPECT_TRUE(reports.Lines().empty());
}

TEST(PluginRegistry, SkipsAMissingDefaultPluginButReportsAMissingNamedOne) {
  RecordedReports reports;
  HostConfiguration configuration = TestConfiguration();
  PluginSpec missing;
  missing.stem = "zzzz";
  missing.minor = 1;
  missing.folder = testsupport::StagedFolder("tests");
  missing.optional = true;
  // The list takes a copy, so the same spec can be changed and added again. One missing DLL then
  // stands first as optional and last as required, with the working plug-ins between them, and
  // only the second may be reported.
  configuration.plugins.insert(configuration.plugins.begin(), missing);
  missing.optional = false;
  configuration.plugins.push_back(missing);

  Host host;
  ASSERT_EQ(S_OK, host.Start(configuration));
  EXPECT_EQ(3u, host.Plugins().Libraries().size());  // the others load all the same
  const std::vector<std::string> lines = reports.Lines();
  ASSERT_EQ(1u, lines.size());
  // Position 0 means the line begins with this text; the system's own wording after it is left
  // unchecked.
  EXPECT_EQ(0u, lines[0].find("kshost: Failed to load plug-in - zzzz | Unable to load library - ")) << lines[0];
  EXPECT_NE(std::string::npos, lines[0].find("zzzz3201.dll")) << lines[0];
}

TEST(PluginRegistry, ShutdownUnloadsEveryPlugin) {
  Host host;
  ASSERT_EQ(S_OK, host.Start(TestConfiguration()));
  // Asking for a class of each DLL makes sure both are loaded, even when an index would have let
  // them wait; otherwise the module checks after Shutdown would prove nothing.
  ASSERT_NE(nullptr, host.Plugins().FindClass(CLSID_HostTestPlain));
  ASSERT_NE(nullptr, host.Plugins().FindClass(CLSID_DefaultProduct));
  EXPECT_NE(nullptr, GetModuleHandleA("hstt3201.dll"));
  EXPECT_NE(nullptr, GetModuleHandleA("ostp3201.dll"));
  host.Shutdown();
  // GetModuleHandleA adds no reference, so the earlier checks do not themselves keep the DLLs
  // loaded.
  EXPECT_EQ(nullptr, GetModuleHandleA("hstt3201.dll"));
  EXPECT_EQ(nullptr, GetModuleHandleA("ostp3201.dll"));
}

TEST(PluginRegistry, AnIndexedPluginLoadsOnceWhenOneOfItsRowsIsFirstAskedFor) {
  IndexPlugins(TestConfiguration());
  struct FirstAsk {
    const char* how;
    PluginLibrary* (*ask)(const PluginRegistry& plugins);
  };
  // Each way of asking gets its own host below, since only the first request to a host can be the
  // one that loads the DLL.
  const FirstAsk asks[] = {
      {"by element name", [](const PluginRegistry& plugins) { return plugins.ResolveElement(TestNamespace() + ":plain").library; }},
      {"by class id", [](const PluginRegistry& plugins) { return plugins.FindClass(CLSID_HostTestPlain); }},
  };
  for (const FirstAsk& first : asks) {
    SCOPED_TRACE(first.how);
    RecordedReports reports;
    PluginRecord record;
    // Set before the host starts, so that it is in force whenever the DLL runs its InitPlugin.
    ScopedVariable init(kHostTestInitVariable, "record");
    Host host;
    ASSERT_EQ(S_OK, host.Start(TestConfiguration()));
    const PluginLibrary* test = LibraryNamed(host, "hstt3201.dll");
    ASSERT_NE(nullptr, test);
    EXPECT_FALSE(test->IsLoaded());
    EXPECT_EQ(nullptr, GetModuleHandleA("hstt3201.dll"));
    // The namespace is available before the DLL is loaded, so it must come from the index.
    EXPECT_EQ(TestNamespace(), test->Namespace());

    EXPECT_EQ(test, first.ask(host.Plugins()));
    EXPECT_TRUE(test->IsLoaded());
    EXPECT_NE(nullptr, GetModuleHandleA("hstt3201.dll"));
    const PluginRegistry::Resolved recorder = host.Plugins().ResolveElement("recorder");
    EXPECT_EQ(test, recorder.library);
    EXPECT_TRUE(IsEqualCLSID(CLSID_HostTestRecorder, recorder.classId));
    EXPECT_EQ(test, host.Plugins().FindClass(CLSID_HostTestButton));
    InterfacePtr<IKSOObjectFactory> factory;
    InterfacePtr<IUnknown> plain;
    ASSERT_EQ(S_OK, factory.QueryFrom(host.ApplicationSite()));
    EXPECT_EQ(S_OK, factory->CreateInstance(CLSID_HostTestPlain, plain.Receive()));
    plain.Release();

    const std::vector<std::string> lines = record.Lines();
    // Several lookups and a creation went to the library by now, and they must have initialised it
    // just once.
    EXPECT_EQ(1, std::count(lines.begin(), lines.end(), "InitPlugin"));
    EXPECT_TRUE(reports.Lines().empty());
  }
}

TEST(PluginRegistry, AnIndexedPluginThatFailsIsReportedWhenFirstNeededOnceInTheWordsOfAStartFailure) {
  IndexPlugins(TestConfiguration());
  ScopedVariable init(kHostTestInitVariable, "fail");
  std::vector<std::string> lazy;
  {
    // The inner block ends this host and its recorder before the second start, while the failure
    // setting stays in force for both.
    RecordedReports reports;
    Host host;
    ASSERT_EQ(S_OK, host.Start(TestConfiguration()));
    EXPECT_TRUE(reports.Lines().empty());
    EXPECT_EQ(nullptr, host.Plugins().ResolveElement("recorder").library);
    EXPECT_EQ(nullptr, host.Plugins().FindClass(CLSID_HostTestPlain));
    EXPECT_EQ(nullptr, host.Plugins().ResolveElement(TestNamespace() + ":plain").library);
    // A DLL whose InitPlugin failed must not stay in the process.
    EXPECT_EQ(nullptr, GetModuleHandleA("hstt3201.dll"));
    EXPECT_NE(nullptr, host.Plugins().FindClass(CLSID_DefaultProduct));  // the others load all the same
    lazy = reports.Lines();
  }
  // Three requests went to the failing plug-in, yet it was reported once: the failure is
  // remembered and not tried and reported again.
  ASSERT_EQ(1u, lazy.size());
  EXPECT_EQ("kshost: Failed to load plug-in - hstt | InitPlugin failed (0x80070005) in hstt3201.dll", lazy[0]);

  // Without its index it loads at start, and fails there.
  ASSERT_TRUE(DeleteFileA(PluginIndexPath(testsupport::StagedFolder("tests") + "hstt3201.dll").c_str()));
  RecordedReports reports;
  Host host;
  ASSERT_EQ(S_OK, host.Start(TestConfiguration()));
  // The whole lists are compared, so a start failure must give the same single line as the late
  // one.
  EXPECT_EQ(lazy, reports.Lines());
}

TEST(PluginRegistry, TheControlLibraryLoadsAtStartEvenWhenIndexedAndKeepsItsIndex) {
  IndexPlugins(ControlsTestConfiguration());
  const std::string index = PluginIndexPath(testsupport::StagedFolder("Plugins") + "ostc3201.dll");
  DllStamp before;
  // The stamp is taken of the index file here, not of the DLL, to get its write time.
  ASSERT_TRUE(DllStamp::Of(index, before));
  Sleep(20);  // a rewrite would show in the write time
  Host host;
  ASSERT_EQ(S_OK, host.Start(ControlsTestConfiguration()));
  DllStamp after;
  ASSERT_TRUE(DllStamp::Of(index, after));
  EXPECT_EQ(before.lastWrite, after.lastWrite);
  const PluginLibrary* controls = LibraryNamed(host, "ostc3201.dll");
  const PluginLibrary* actors = LibraryNamed(host, "osta3201.dll");
  ASSERT_TRUE(controls != nullptr && actors != nullptr);
  EXPECT_TRUE(controls->IsLoaded());
  // The second library is indexed as well but has not been asked for, which shows that loading at
  // start is particular to the control library.
  EXPECT_FALSE(actors->IsLoaded());
}
