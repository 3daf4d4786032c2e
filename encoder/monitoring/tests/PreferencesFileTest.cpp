// The preferences store over a temporary install folder: how it finds,
// checks, backs up and regenerates kestrin.pref, and the default it writes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "PreferencesFolder.h"
#include "core/dll/DllAccessPath.h"
#include "foundation/LogBinding.h"
#include "foundation/XmlDocument.h"
#include "monitoring/PreferencesHandler.h"

using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;

namespace {

// These are compared as the beginnings of logged messages, so they need not be the whole text.
constexpr char kNotFound[] = "Kestrin settings file does not exist or can't be parsed";
constexpr char kWrongVersion[] = "Preferences file is wrong version for this product";
constexpr char kGenerated[] = "Generated default preferences file";

// An element as "name a=v b=v ...", its attributes in file order.
std::string Describe(const XmlNode& node) {
  // An empty value leaves the equals sign at the end, as in "LastInputFileDir=".
  std::string text = node.GetName();
  for (size_t i = 0; i < node.GetAttributeCount(); ++i) {
    text += " " + node.GetAttribute(i).GetName() + "=" + node.GetAttribute(i).GetText();
  }
  return text;
}

// Gets the default by loading a store in an empty folder and reading the file it writes. This
// gives the start-state cases bytes to compare with; the content itself is checked by
// TheDefaultIsOneLineOfTheSectionsInOrder. The store is declared after the folder and so is
// destroyed first.
std::string DefaultText() {
  PreferencesFolder folder;
  PreferencesHandler store;
  EXPECT_EQ(store.Load(false), S_OK);
  return ReadWholeFile(folder.Preferences());
}

// Each case puts one kind of file, or none, in a fresh folder, loads a store, and checks the file,
// its backup, the log and one value read back. XSize tells the sources apart: 5 comes from the
// file, 858 from the default.
TEST(PreferencesFile, StartStates) {
  const std::string defaults = DefaultText();
  // The version is the current one and the root element is never closed, so the parse must be what
  // fails, and the version message must not appear.
  const std::string broken("<preferences version=\"0.5\">\r\n<paths tempDir=\"x\"/>\x1a\r\n\0\0<Main", 51);
  const std::string oldVersion = "<preferences version=\"0.4\"><applicationState><Main XSize=\"5\"/></applicationState></preferences>";
  const std::string noVersion = "<preferences><applicationState><Main XSize=\"5\"/></applicationState></preferences>";
  struct Case {
    const char* name;
    bool present;
    std::string bytes;
    const char* backup;       // the backup's file name, null for none
    bool replaced;            // the default took the file's place
    const char* reason;       // the message that says why, null for none
    const char* notLogged;    // a message that must not appear, null for none
    long xSize;               // Main XSize as read afterwards
  };
  // The backup's name is "kestrin.pref." plus the version, with the slash made an underscore:
  // "0.4" gives kestrin.pref.0.4 and "../x" gives kestrin.pref..._x. A file that cannot be parsed
  // goes to .bak. A file with no version attribute is accepted unchanged, unlike one whose version
  // is empty.
  const Case cases[] = {
      {"missing", false, "", nullptr, true, kNotFound, nullptr, 858},
      {"not well-formed", true, broken, "kestrin.pref.bak", true, kNotFound, kWrongVersion, 858},
      {"version 0.4", true, oldVersion, "kestrin.pref.0.4", true, kWrongVersion, kNotFound, 858},
      {"no version", true, noVersion, nullptr, false, nullptr, kNotFound, 5},
      // The version is only the tail of a name beside the file.
      {"version with a path", true, "<preferences version=\"../x\"/>", "kestrin.pref..._x", true, kWrongVersion,
       nullptr, 858},
      // "kestrin.pref." would name the file itself.
      {"empty version", true, "<preferences version=\"\"/>", "kestrin.pref.bak", true, kWrongVersion, nullptr, 858},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreferencesFolder folder;
    if (c.present) WriteWholeFile(folder.Preferences(), c.bytes);
    {
      PreferencesHandler store;
      ASSERT_EQ(store.Load(false), S_OK);
      EXPECT_EQ(store.GetPath(), folder.Preferences());
      EXPECT_EQ(ReadWholeFile(folder.Preferences()), c.replaced ? defaults : c.bytes);
      long xSize = 0;
      EXPECT_EQ(store.GetInt("Main", "XSize", &xSize), S_OK);
      EXPECT_EQ(xSize, c.xSize);
    }
    // The whole folder listing is compared, so a leftover temporary file or an unexpected backup
    // fails the case too.
    std::vector<std::string> expected = {"kestrin.pref"};
    if (c.backup) {
      expected.push_back(c.backup);
      EXPECT_EQ(ReadWholeFile(folder.File(c.backup)), c.bytes);
      EXPECT_TRUE(folder.Logged("Existing preferences file backed up to " + folder.File(c.backup) + ".", kLogWarning));
    }
    EXPECT_EQ(folder.FileNames(), expected);
    if (c.reason) {
      EXPECT_TRUE(folder.Logged(c.reason, kLogWarning));
    }
    if (c.notLogged) {
      EXPECT_FALSE(folder.Logged(c.notLogged));
    }
    // Checked in both directions: the message must be there when the default replaced the file and
    // absent when the file was kept.
    EXPECT_EQ(folder.Logged(kGenerated, kLogWarning), c.replaced);
  }
}

// When the backup fails, the store works from the default in memory and refuses to save, since a
// save would destroy the only copy of the user's file.
TEST(PreferencesFile, ABadFileThatCannotBeBackedUpIsLeftAloneAndNeverWritten) {
  PreferencesFolder folder;
  // The elements are left open, so this counts as unparsable and its backup would be
  // kestrin.pref.bak, not kestrin.pref.0.3.
  const std::string bad = "<preferences version=\"0.3\"><applicationState><Main XSize=\"5\"/>";
  WriteWholeFile(folder.Preferences(), bad);
  // A share mode of 0 keeps everyone else from opening the file, which makes the backup fail.
  // CREATE_ALWAYS leaves it empty, so the later comparison with "" shows that nothing got into it.
  HANDLE held = CreateFileA(folder.File("kestrin.pref.bak").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  {
    // The block ends the store's life while the backup is still held, so the checks below also
    // cover anything its destruction might do.
    PreferencesHandler store;
    EXPECT_EQ(store.Load(true), S_OK);
    long xSize = 0;
    EXPECT_EQ(store.GetInt("Main", "XSize", &xSize), S_OK);
    EXPECT_EQ(xSize, 858);  // the default, in memory
    EXPECT_EQ(store.SetInt("Main", "XSize", 900), S_OK);
    EXPECT_EQ(store.Save(), E_FAIL);
  }
  // Must come before the reads: the unshared handle would shut them out as well.
  CloseHandle(held);
  EXPECT_EQ(ReadWholeFile(folder.Preferences()), bad);
  EXPECT_EQ(ReadWholeFile(folder.File("kestrin.pref.bak")), "");
  EXPECT_TRUE(folder.Logged("Existing preferences file " + folder.Preferences() + " could not be backed up", kLogError));
  EXPECT_FALSE(folder.Logged("Existing preferences file backed up"));
  EXPECT_FALSE(folder.Logged(kGenerated));
}

// Fixes the exact default: the declaration and root at the very start, no line breaks, then every
// section and its children with attributes in file order. A new or moved setting has to be entered
// in the list below.
TEST(PreferencesFile, TheDefaultIsOneLineOfTheSectionsInOrder) {
  const std::string text = DefaultText();
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"US-ASCII\"?><preferences version=\"0.5\">", 0), 0u);
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
  XmlDocument document;
  // Asserted because the walk below needs a parsed root.
  ASSERT_EQ(document.Parse(text.data(), text.size()), S_OK);
  std::vector<std::string> elements;
  const XmlNode root = document.GetRoot();
  elements.push_back(Describe(root));
  for (size_t i = 0; i < root.GetChildCount(); ++i) {
    elements.push_back(Describe(root.GetChild(i)));
    const XmlNode section = root.GetChild(i);
    // Children of a section are indented by two spaces, which keeps them distinct from the
    // sections in the flat list.
    for (size_t j = 0; j < section.GetChildCount(); ++j) elements.push_back("  " + Describe(section.GetChild(j)));
  }
  // Neighbouring literals join into one string, and only a comma ends an element. The separator is
  // a backslash and the letter t, not a tab character, and %TEMP% is stored unexpanded.
  const std::vector<std::string> expected = {
      "preferences version=0.5",
      "paths audiences=.\\audiences\\ servers=.\\servers\\ tempDir=%TEMP%",
      "fileLogging format=detailed formatSeparator=\\t disable=false filename=kestrin.log "
      "previousFilename=kestrin.log enableRolling=false rollType=time sizeRollSize=5 rollTimeIntervalType=monthly "
      "filterFunctionalArea=false functionalArea=all category=error,warning",
      "screenLogging disable=false filterFunctionalArea=false functionalArea=all "
      "category=error,warning,informational",
      "applicationState",
      "  Main LastInputFileDir= LastInputFileName= XPosition=0 YPosition=0 XSize=858 YSize=704 Maximized=false "
      "JobTray0=20 JobTray1=69 JobTray2=516 JobTray3=105 JobTray4=102 OutputTray0=183 OutputTray1=203",
      "  UpgradeNot NotifyUpgrade=true XPosition=437 YPosition=400 XSize=400 YSize=152",
      "  Log MessageDir= MessageFile= ViewerCacheSize=1000 XPosition=100 YPosition=100 XSize=670 YSize=400 "
      "LogMessages0=20 LogMessages1=64 LogMessages2=95 LogMessages3=377 LogMessages4=84",
      "  About XPosition=172 YPosition=168 XSize=500 YSize=370",
      "  Preferences AutoOutputSameDir=true AutoOutput=true AutoOutputDir=",
      "  JobSettings XPosition=242 YPosition=153 XSize=360 YSize=268",
      "  AddCapture XPosition=172 YPosition=268 XSize=500 YSize=170",
      "  ServerDestination XPosition=157 YPosition=136 XSize=530 YSize=470",
      "  ServerTemplate XPosition=57 YPosition=136 XSize=710 YSize=440",
      "  SourceProps XPosition=272 YPosition=190 XSize=300 YSize=327",
      "  AudioLimiterWindowManager Gain=0.0",
      "  Audience XPosition=100 YPosition=100 XSize=514 YSize=540",
      "  AudienceTemplateSettings XPosition=100 YPosition=100 XSize=781 YSize=548 Audiences0=187 Audiences1=74",
      "  Output XPosition=100 YPosition=100 XSize=630 YSize=400 ActiveAudiences0=180 ActiveAudiences1=73 "
      "TemplateAudiences0=183 TemplateAudiences1=74",
      "  StatisticsWindowManager XPosition=352 YPosition=500 XSize=753 YSize=196 Statistics0=140 Statistics1=119 "
      "Statistics2=99 Statistics3=97 Statistics4=46 Statistics5=54 Statistics6=42 Statistics7=70 Statistics8=46 "
      "Statistics9=44",
  };
  EXPECT_EQ(elements, expected);
}

// The file normally goes in the parent of the SDK folder. A relative "sdk\" has none, so the store
// falls back to the folder of the running executable and logs a warning.
TEST(PreferencesFile, AnSdkFolderWithoutParentPutsTheFileBesideTheProgram) {
  PreferencesFolder folder;
  // Replaces the path the folder object has just set; its destructor puts the staged one back.
  GetDllAccessPath().SetPath("DT_EncSDK", "sdk\\");
  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string expected = program;
  // Keeps everything up to and including the last backslash, so C:\t\tests.exe becomes
  // C:\t\kestrin.pref.
  expected = expected.substr(0, expected.rfind('\\') + 1) + "kestrin.pref";
  // Noted before the load, so that the clean-up deletes only a file this test caused and never one
  // that was already beside the program.
  const bool existed = GetFileAttributesA(expected.c_str()) != INVALID_FILE_ATTRIBUTES;
  {
    PreferencesHandler store;
    store.Load(false);
    EXPECT_EQ(store.GetPath(), expected);
  }
  EXPECT_TRUE(folder.Logged("The encoder SDK folder \"sdk\\\" has no parent folder", kLogWarning));
  if (!existed) DeleteFileA(expected.c_str());
}

TEST(PreferencesFile, AFailedWriteLeavesTheFileAsItWasAndIsReported) {
  PreferencesFolder folder;
  std::string written;
  // Declared outside the block so that the file stays locked until the store has been destroyed.
  HANDLE held = INVALID_HANDLE_VALUE;
  {
    PreferencesHandler store;
    ASSERT_EQ(store.Load(true), S_OK);
    // Read after the load has written the default and before the change, so it is what the file
    // must still hold at the end.
    written = ReadWholeFile(folder.Preferences());
    EXPECT_EQ(store.SetInt("Main", "XSize", 900), S_OK);
    // Open without sharing, the file cannot be replaced.
    held = CreateFileA(folder.Preferences().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(store.Save(), E_FAIL);
  }
  CloseHandle(held);
  EXPECT_EQ(ReadWholeFile(folder.Preferences()), written);
  // The failed save must leave no partial or temporary file behind.
  EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"kestrin.pref"});
  EXPECT_TRUE(folder.Logged("Failed to write out Applications Settings File", kLogError));
}

}  // namespace
