// Typed reads and writes of the preferences store, on a file of the test's
// own, and the rule that the file is read once whoever asks first.
#include <gtest/gtest.h>

#include <string>

#include "PreferencesFolder.h"
#include "foundation/XmlDocument.h"
#include "monitoring/PreferencesHandler.h"

using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;

namespace {

class PreferencesValues : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteWholeFile(folder_.Preferences(),
                   "<?xml version=\"1.0\"?><preferences version=\"0.5\">"
                   "<paths servers=\"\" tempDir=\"..\\tmp\" audiences=\"%OUTPUTDIR%\"/>"
                   "<fileLogging/><general Gain=\"1.5\"/>"
                   "<applicationState><Main Flag=\"TRUE\" On=\"true\"/><Numbers/></applicationState></preferences>");
  }

  // The saved file's section of that name, under the root or "applicationState".
  XmlNode SavedSection(const char* name) {
    document_ = XmlDocument();
    EXPECT_EQ(document_.LoadFile(folder_.Preferences().c_str()), S_OK);
    XmlNode section = document_.GetRoot().FindChild(name);
    return section.GetName().empty() ? document_.GetRoot().FindChild("applicationState").FindChild(name) : section;
  }

  PreferencesFolder folder_;
  XmlDocument document_;
};

TEST_F(PreferencesValues, PathsAreMadeAbsoluteExceptTheirMacros) {
  PreferencesHandler store;
  const std::string parent = folder_.Path().substr(0, folder_.Path().rfind('\\', folder_.Path().size() - 2) + 1);
  struct Case {
    const char* section;
    const char* key;
    std::string expected;
  };
  const Case cases[] = {
      {"paths", "servers", folder_.Path()},              // present but empty
      {"paths", "tempDir", parent + "tmp"},              // relative
      {"paths", "audiences", "%OUTPUTDIR%"},             // a macro stays
      {"fileLogging", "filename", folder_.File("kestrin.log")},  // absent: the built-in default
  };
  for (const Case& c : cases) {
    std::string value;
    EXPECT_EQ(store.GetString(c.section, c.key, &value), S_OK) << c.key;
    EXPECT_EQ(value, c.expected) << c.key;
  }
  PreferencesFolder bare;  // a fresh default file, which has no servers and tempDir of its own
  WriteWholeFile(bare.Preferences(), "<preferences version=\"0.5\"><paths/></preferences>");
  PreferencesHandler defaults;
  std::string value;
  EXPECT_EQ(defaults.GetString("paths", "tempDir", &value), S_OK);
  EXPECT_EQ(value, "%TEMP%");
  EXPECT_EQ(defaults.GetString("paths", "servers", &value), S_OK);
  EXPECT_EQ(value, bare.File("servers\\"));
}

TEST_F(PreferencesValues, MissingKeysFailButFloatsReadZero) {
  PreferencesHandler store;
  std::string text = "unchanged";
  EXPECT_EQ(store.GetString("fileLogging", "category", &text), E_FAIL);
  EXPECT_EQ(text, "unchanged");
  long number = 7;
  EXPECT_EQ(store.GetInt("Main", "Missing", &number), E_FAIL);
  EXPECT_EQ(number, 7);
  BOOL flag = 7;
  EXPECT_EQ(store.GetBool("Main", "Missing", &flag), E_FAIL);
  EXPECT_EQ(flag, 7);
  float gain = 3.0f;
  EXPECT_EQ(store.GetFloat("Main", "Missing", &gain), S_OK);
  EXPECT_EQ(gain, 0.0f);
  EXPECT_EQ(store.GetFloat("general", "Gain", &gain), S_OK);
  EXPECT_EQ(gain, 1.5f);
}

TEST_F(PreferencesValues, NumbersReadAsAtoiWrappedToThirtyTwoBits) {
  PreferencesHandler store;
  const struct {
    const char* text;
    long value;
  } cases[] = {{"12abc", 12}, {"", 0}, {"abc", 0}, {" -7", -7}, {"+42", 42}, {"4294967295", -1}, {"4294967296", 0},
               {"2147483648", -2147483647 - 1}};
  for (const auto& c : cases) {
    ASSERT_EQ(store.SetString("Numbers", "Value", c.text), S_OK);
    long value = 99;
    EXPECT_EQ(store.GetInt("Numbers", "Value", &value), S_OK) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST_F(PreferencesValues, WritesAreTextsInTheSavedFile) {
  {
    PreferencesHandler store;
    EXPECT_EQ(store.SetInt("Main", "XPosition", -1), S_OK);
    EXPECT_EQ(store.SetBool("Main", "Yes", TRUE), S_OK);
    EXPECT_EQ(store.SetBool("Main", "No", FALSE), S_OK);
    EXPECT_EQ(store.SetFloat("Main", "Gain", 2.25f), S_OK);
    EXPECT_EQ(store.SetString("Main", "On", "replaced"), S_OK);
    long position = 0;
    EXPECT_EQ(store.GetInt("Main", "XPosition", &position), S_OK);
    EXPECT_EQ(position, -1);
    BOOL flag = 1;
    EXPECT_EQ(store.GetBool("Main", "Flag", &flag), S_OK);
    EXPECT_EQ(flag, 0);  // "TRUE" is not "true"
    // A section that exists nowhere is made under applicationState, by a read as by a write.
    EXPECT_EQ(store.GetInt("Input", "Missing", &position), E_FAIL);
    EXPECT_EQ(store.SetString("Capture", "Device", "Line in"), S_OK);
    EXPECT_EQ(store.Save(), S_OK);
  }
  const XmlNode main = SavedSection("Main");
  EXPECT_EQ(main.FindAttribute("XPosition").GetText(), "4294967295");
  EXPECT_EQ(main.FindAttribute("Yes").GetText(), "true");
  EXPECT_EQ(main.FindAttribute("No").GetText(), "false");
  EXPECT_EQ(main.FindAttribute("Gain").GetText(), "2.250000");
  EXPECT_EQ(main.FindAttribute("On").GetText(), "replaced");
  EXPECT_EQ(main.GetAttributeCount(), 6u);  // "On" replaced in place, not added twice
  const XmlNode state = document_.GetRoot().FindChild("applicationState");
  EXPECT_EQ(state.FindChild("Input").GetName(), "Input");
  EXPECT_EQ(state.FindChild("Capture").FindAttribute("Device").GetText(), "Line in");
}

TEST_F(PreferencesValues, BadArgumentsChangeNothing) {
  {
    PreferencesHandler store;
    std::string text;
    long number = 0;
    EXPECT_EQ(store.GetString(nullptr, "On", &text), E_POINTER);
    EXPECT_EQ(store.GetString("Main", nullptr, &text), E_POINTER);
    EXPECT_EQ(store.GetInt("Main", "On", nullptr), E_POINTER);
    EXPECT_EQ(store.GetFloat(nullptr, "Gain", nullptr), E_POINTER);
    EXPECT_EQ(store.SetString("Main", "On", nullptr), E_POINTER);
    EXPECT_EQ(store.SetInt(nullptr, "On", 1), E_POINTER);
    // Names the file could not hold would leave it unreadable.
    EXPECT_EQ(store.SetInt("Main", "two words", 1), E_INVALIDARG);
    EXPECT_EQ(store.SetInt("<Main>", "Key", 1), E_INVALIDARG);
    EXPECT_EQ(store.SetInt("", "Key", 1), E_INVALIDARG);
    EXPECT_EQ(store.GetInt("two words", "Key", &number), E_FAIL);
  }
  const XmlNode main = SavedSection("Main");
  EXPECT_EQ(main.FindAttribute("On").GetText(), "true");
  EXPECT_EQ(document_.GetRoot().FindChild("applicationState").GetChildCount(), 2u);
}

TEST_F(PreferencesValues, TheFileIsReadOnceWhoeverAsksFirst) {
  {
    PreferencesHandler store;
    EXPECT_EQ(store.SetInt("Main", "XSize", 640), S_OK);  // loads, with write-back
    // The file changes behind the store's back; a later Load does not read it again.
    WriteWholeFile(folder_.Preferences(), "<preferences version=\"0.5\"/>");
    EXPECT_EQ(store.Load(false), S_OK);
    long size = 0;
    EXPECT_EQ(store.GetInt("Main", "XSize", &size), S_OK);
    EXPECT_EQ(size, 640);
  }
  EXPECT_EQ(SavedSection("Main").FindAttribute("XSize").GetText(), "640");

  // Load first: its flag holds; without write-back nothing is written.
  const std::string before = ReadWholeFile(folder_.Preferences());
  {
    PreferencesHandler store;
    EXPECT_EQ(store.Load(false), S_OK);
    EXPECT_EQ(store.SetInt("Main", "XSize", 1), S_OK);
  }
  EXPECT_EQ(ReadWholeFile(folder_.Preferences()), before);
}

}  // namespace
