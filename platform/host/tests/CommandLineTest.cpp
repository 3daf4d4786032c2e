/*
 * Checks how command line words become named options, and how the host's configuration is read
 * from text. Parsed options are held as name and value pairs, from which a property list of text
 * buffers is made. A configuration starts from the staged defaults or empty, and Apply then lays
 * the entries of a text over it, resolving relative folders against the folder passed with the
 * text. Bad input is refused with a message that quotes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BrokerObjects.h"
#include "product/CommandLineOptions.h"
#include "product/HostConfiguration.h"
#include "StagedBroker.h"
#include "core/com/Result.h"
#include "interfaces/Product.h"

using Options = std::vector<std::pair<std::string, std::string>>;

// A word after a name is its value unless it starts with a dash, so -nocmdlinexml before -x gets
// an empty one. A repeated name leaves one entry with the last value: a.xml, then b.xml, gives
// b.xml. Names keep their case, and -hostconfig goes to its own field instead of the options.
TEST(CommandLineOptions, NamesTakeTheFollowingWordAsValueAndTheHostKeepsItsOwnOption) {
  const struct {
    std::vector<std::string> arguments;
    Options options;
    std::string hostConfig;
  } cases[] = {
      {{}, {}, ""},
      {{"-x", "layouts\\demo.xml"}, {{"x", "layouts\\demo.xml"}}, ""},
      {{"-nocmdlinexml"}, {{"nocmdlinexml", ""}}, ""},
      {{"-x", "a.xml", "-layout", "main", "-JOBFILE", "j"},
       {{"x", "a.xml"}, {"layout", "main"}, {"JOBFILE", "j"}}, ""},
      {{"-nocmdlinexml", "-x", "a.xml", "-x", "b.xml"}, {{"nocmdlinexml", ""}, {"x", "b.xml"}}, ""},
      {{"-hostconfig", "test.cfg", "-X", "c.xml"}, {{"X", "c.xml"}}, "test.cfg"},
  };
  for (const auto& c : cases) {
    CommandLineOptions parsed;
    std::string error;
    EXPECT_EQ(S_OK, parsed.Parse(c.arguments, error));
    EXPECT_EQ(c.options, parsed.options);
    EXPECT_EQ(c.hostConfig, parsed.hostConfig);
  }
}

TEST(CommandLineOptions, AWordThatIsNoNameNorAValueIsRefused) {
  // The three cases are a value with no name before it, a second value after -x has already taken
  // a.xml, and a dash with no name behind it.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"layouts\\demo.xml"}, {"-x", "a.xml", "b.xml"}, {"-"}}) {
    CommandLineOptions parsed;
    std::string error;
    EXPECT_EQ(E_INVALIDARG, parsed.Parse(arguments, error));
    // Position 0 means that the message starts with this text.
    EXPECT_EQ(0u, error.find("Unexpected command line argument - "));
  }
}

TEST(CommandLineOptions, TheOptionsObjectHoldsEachOptionAsTextAndFailsForAbsentOnes) {
  testsupport::UseStagedBroker();
  CommandLineOptions parsed;
  std::string error;
  parsed.Parse({"-x", "a.xml", "-nocmdlinexml"}, error);
  InterfacePtr<IKSOPropertyList> options;
  ASSERT_EQ(S_OK, parsed.MakeOptionsObject(options.Receive()));
  InterfacePtr<IKSOBuffer> value;
  ASSERT_EQ(S_OK, options->GetPropertyCString("x", value.Receive()));
  EXPECT_STREQ("a.xml", reinterpret_cast<const char*>(value->GetBuffer()));
  // An option given without a value is present as empty text, which a caller can tell from an
  // absent one, where the lookup fails.
  ASSERT_EQ(S_OK, options->GetPropertyCString("nocmdlinexml", value.Receive()));
  EXPECT_STREQ("", reinterpret_cast<const char*>(value->GetBuffer()));
  EXPECT_TRUE(FAILED(options->GetPropertyCString("layout", value.Receive())));
  // Only the lower-case x was given, and the lookup minds the case.
  EXPECT_TRUE(FAILED(options->GetPropertyCString("X", value.Receive())));
}

TEST(HostConfiguration, EntriesOverrideTheStagedDefaultsAndRelativeFoldersFollowTheFile) {
  HostConfiguration configuration = HostConfiguration::Defaults("C:\\stage\\bin\\");
  EXPECT_EQ(7u, configuration.folders.size());
  EXPECT_EQ((std::pair<std::string, std::string>{"DT_Plugins", "C:\\stage\\Plugins"}), configuration.folders[0]);
  EXPECT_EQ(7u, configuration.plugins.size());
  EXPECT_TRUE(configuration.plugins[0].optional);
  EXPECT_TRUE(IsEqualCLSID(CLSID_DefaultProduct, configuration.product));

  std::string error;
  // The text mixes both kinds of line ending on purpose; either ends an entry.
  ASSERT_EQ(S_OK, configuration.Apply("# test host\r\n"
                                      "folder DT_Plugins ..\\plug\r\n"
                                      "plugin ostp 0 1\n"
                                      "plugin hstt 0 1 DT_VYNPlugins\n"
                                      "plugin zzzz 9 0 extra\n"
                                      "product {FFB48152-F316-11D4-9344-00D0B749DE42}\n",
                                      "C:\\conf\\sub\\", error))
      << error;
  // The entry replaces the default in its slot, and ..\plug is taken from C:\conf\sub\, not from
  // the current directory.
  EXPECT_EQ("C:\\conf\\plug", configuration.folders[0].second);
  // Plug-in lines replace the seven defaults as a whole instead of adding to them.
  ASSERT_EQ(3u, configuration.plugins.size());
  EXPECT_EQ("ostp", configuration.plugins[0].stem);
  EXPECT_FALSE(configuration.plugins[0].optional);
  EXPECT_EQ(1u, configuration.plugins[0].dllType);
  // The last word of a plug-in line is either a known folder name, which sets the type, or a
  // folder relative to the file, as in the next check.
  EXPECT_EQ(7u, configuration.plugins[1].dllType);
  EXPECT_EQ("C:\\conf\\sub\\extra\\", configuration.plugins[2].folder);
  EXPECT_EQ(9, configuration.plugins[2].major);
  EXPECT_EQ(0xFFB48152u, configuration.product.Data1);
}

// A file of 60,000 repeats (within the size bound) loaded and started the
// plug-in at each line.
TEST(HostConfiguration, APlugInNamedAgainIsListedOnce) {
  std::string text = "plugin ostp 0 1\nplugin ostx 0 1 DT_VYNPlugins\n";
  for (int i = 0; i < 60000; ++i) text += i % 2 ? "plugin OSTP 0 1\n" : "plugin ostx 0 1 DT_VYNPlugins\n";
  // Minor version, type and folder each make a plug-in a different one, so three of these four
  // lines add an entry. The last differs from the third only in case and is dropped, as OSTP was;
  // the first spelling stays. Two entries from the start and three from here give the five below.
  text += "plugin ostp 0 2\nplugin ostp 0 1 DT_VYNPlugins\nplugin ostp 0 1 extra\nplugin ostp 0 1 Extra\n";
  HostConfiguration configuration;
  std::string error;
  ASSERT_EQ(S_OK, configuration.Apply(text, "C:\\conf\\", error)) << error;
  std::vector<std::string> listed;
  for (const PluginSpec& plugin : configuration.plugins) {
    listed.push_back(plugin.stem + " " + std::to_string(plugin.minor) + " " + std::to_string(plugin.dllType) + " " +
                     plugin.folder);
  }
  EXPECT_EQ((std::vector<std::string>{"ostp 1 1 ", "ostx 1 7 ", "ostp 2 1 ", "ostp 1 7 ", "ostp 1 1 C:\\conf\\extra\\"}),
            listed);
}

TEST(HostConfiguration, AMalformedLineIsRefusedWithItsNumber) {
  // In turn: an unknown folder name, a missing minor version, a minor version of two digits, a
  // product that is no class id, and an unknown keyword.
  for (const char* line : {"folder DT_Nothing x", "plugin ostp 0", "plugin ostp 0 12", "product 123", "load x"}) {
    HostConfiguration configuration;
    std::string error;
    // The comment line in front counts, so the bad line is number 2.
    EXPECT_EQ(E_INVALIDARG, configuration.Apply(std::string("# first\n") + line, "C:\\", error)) << line;
    EXPECT_EQ(std::string("line 2: ") + line, error);
  }
  HostConfiguration configuration;
  std::string error;
  // A file that cannot be opened has its own code, apart from the E_INVALIDARG of a malformed
  // line.
  EXPECT_EQ(KSO_E_CANTOPEN, configuration.ApplyFile("no-such-host.cfg", error));
}
