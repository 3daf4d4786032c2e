#include <gtest/gtest.h>

#include "HostTestPlugin.h"
#include "HostTestSupport.h"
#include "TestStage.h"
#include "interfaces/Product.h"

using hosttest::RecordedReports;
using hosttest::TestConfiguration;
using hosttest::TestNamespace;

TEST(PluginRegistry, LoadsPluginsByBuiltNameAndMapsTheirElementsAndClasses) {
  RecordedReports reports;
  Host host;
  ASSERT_EQ(S_OK, host.Start(TestConfiguration()));
  const PluginRegistry& plugins = host.Plugins();
  ASSERT_EQ(3u, plugins.Libraries().size());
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
  configuration.plugins.insert(configuration.plugins.begin(), missing);
  missing.optional = false;
  configuration.plugins.push_back(missing);

  Host host;
  ASSERT_EQ(S_OK, host.Start(configuration));
  EXPECT_EQ(3u, host.Plugins().Libraries().size());  // the others load all the same
  const std::vector<std::string> lines = reports.Lines();
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(0u, lines[0].find("kshost: Failed to load plug-in - zzzz | Unable to load library - ")) << lines[0];
  EXPECT_NE(std::string::npos, lines[0].find("zzzz3201.dll")) << lines[0];
}

TEST(PluginRegistry, ShutdownUnloadsEveryPlugin) {
  Host host;
  ASSERT_EQ(S_OK, host.Start(TestConfiguration()));
  EXPECT_NE(nullptr, GetModuleHandleA("hstt3201.dll"));
  EXPECT_NE(nullptr, GetModuleHandleA("ostp3201.dll"));
  host.Shutdown();
  EXPECT_EQ(nullptr, GetModuleHandleA("hstt3201.dll"));
  EXPECT_EQ(nullptr, GetModuleHandleA("ostp3201.dll"));
}
