/*
 * Checks how a URL reaches the default browser and how a media file reaches the player, with one
 * recorder program standing for both. A table test covers the text of the browser command alone
 * and starts nothing. The fixture tests store class or preference values first, then call the
 * launcher, then read what the recorder was started with. Recorded lines add up within a test, so
 * later checks ask for a higher count and look at the newest line.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "RecorderBrowser.h"
#include "TemporaryFolder.h"
#include "TestStage.h"
#include "foundation/FilePath.h"
#include "foundation/PreferenceStore.h"
#include "foundation/UrlLauncher.h"

namespace {

using testsupport::ReadWholeFile;
using testsupport::RecorderBrowser;
using testsupport::SetClassesValue;

// The recorder program registered as the browser and as the player.
class LauncherTest : public testing::Test {
 protected:
  void UseBrowserCommand(const std::string& arguments) { browser_.UseBrowserCommand(arguments); }
  std::vector<std::string> Lines(size_t count) { return browser_.Lines(count); }
  static std::string Arguments(const std::string& line) { return RecorderBrowser::Arguments(line); }

  RecorderBrowser browser_;
  // Must stay below browser_: members are initialised in the order of their declaration, and this
  // one asks browser_ for its path.
  const std::string recorder_ = browser_.Program();
};

}  // namespace

TEST(BrowserCommandTest, TheUrlIsSubstitutedAsText) {
  struct Case {
    const char* command;
    std::string argument;
    // A URL has its blanks and quotes percent-escaped; a path keeps them as they are and gains
    // quotes if the command has none around %1.
    bool isPath;
    const char* result;  // null: refused
  };
  // Without %1 the argument takes the place of -nohome, and with neither the command is refused.
  // The last two rows sit on the length limit: "b.exe " is 6 characters, so 506 more make 512 and
  // pass, while 507 make 513 and fail.
  const std::vector<Case> cases = {
      {"\"b.exe\" \"%1\"", "http://h/a b\"c%41?x=%s", false, "\"b.exe\" \"http://h/a%20b%22c%41?x=%s\""},
      {"b.exe --n=%d -nohome", "http://h/\tz", false, "b.exe --n=%d http://h/%09z"},
      {"b.exe %1 -nohome", "u", false, "b.exe u -nohome"},
      {"\"b.exe\" \"%1\"", "C:\\temp dir\\QM1.htm", true, "\"b.exe\" \"C:\\temp dir\\QM1.htm\""},
      {"b.exe %1", "C:\\temp dir\\QM1.htm", true, "b.exe \"C:\\temp dir\\QM1.htm\""},
      {"b.exe", "u", false, nullptr},
      {"b.exe %1", std::string(506, 'u'), false, "b.exe "},  // 512 characters
      {"b.exe %1", std::string(507, 'u'), false, nullptr},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.command);
    std::string result;
    const bool made = MakeBrowserCommand(test.command, test.argument, test.isPath, result);
    EXPECT_EQ(made, test.result != nullptr);
    // The long accepted row lists only the start of its result, so just its success is compared.
    if (made && test.argument.size() < 500) {
      EXPECT_EQ(result, test.result);
    }
  }
}

TEST_F(LauncherTest, TheBrowserReceivesTheUrlOrItsRedirectPage) {
  EXPECT_EQ(OpenInDefaultBrowser(nullptr), 0);
  SetClassesValue(".htm", "OstrelTestBrowser");  // a class without a command
  EXPECT_EQ(OpenInDefaultBrowser(nullptr), 0);
  SetClassesValue("HtmlDefBrowser\\shell\\open\\command", "\"" + recorder_ + "\" -nohome");
  // A null URL only asks whether a browser can be started: it answers 1 but leaves no line, as the
  // first line recorded is the fallback URL's.
  EXPECT_EQ(OpenInDefaultBrowser(nullptr), 1);
  EXPECT_EQ(OpenInDefaultBrowser("http://fallback/"), 1);
  ASSERT_EQ(Arguments(Lines(1).at(0)), "http://fallback/");

  UseBrowserCommand("\"%1\"");
  const std::string odd = "http://h/q?a=\"1\"&b=%20 c";
  EXPECT_EQ(OpenInDefaultBrowser(odd.c_str()), 1);
  EXPECT_EQ(Arguments(Lines(2).at(1)), "\"http://h/q?a=%221%22&b=%20%20c\"");

  const std::string longUrl = "http://h/" + std::string(291, 'p');
  ASSERT_EQ(longUrl.size(), 300u);
  EXPECT_EQ(OpenInDefaultBrowser((longUrl + "?a=<\"&\">").c_str()), 1);
  std::string page = Arguments(Lines(3).at(2));
  ASSERT_GE(page.size(), 2u);
  // Takes off the quotes that the "%1" command puts around the path; the size check above keeps
  // size() - 2 from wrapping.
  page = page.substr(1, page.size() - 2);
  EXPECT_EQ(FilePath().SetPath(page.c_str()) ? page.substr(page.size() - 4) : "", ".htm");
  EXPECT_EQ(ReadWholeFile(page), "<HEAD>\n<META HTTP-EQUIV=\"refresh\" CONTENT=\"0;URL=" + longUrl +
                                     "?a=&lt;&quot;&amp;&quot;&gt;\">\n</HEAD>\n");

  // The next page replaces the previous one.
  EXPECT_EQ(OpenInDefaultBrowser(longUrl.c_str()), 1);
  const std::string next = Arguments(Lines(4).at(3));
  EXPECT_NE(next, "\"" + page + "\"");
  EXPECT_FALSE(FileExists(page.c_str()));
  // No later call replaces this page, so the test deletes it.
  DeleteFileA(next.substr(1, next.size() - 2).c_str());
}

TEST_F(LauncherTest, ThePlayerStartsFromItsFolderWithTheFullPath) {
  EXPECT_FALSE(IsPlayerInstalled());
  EXPECT_EQ(LaunchUrl("clip.kvf", "/play"), E_FAIL);  // no player program stored

  // Without the version key the preferences of version 6.0 are read.
  RegistryPreferenceStore version6;
  ASSERT_EQ(version6.Init("Morvane", "TaviPlayer", 6, 0, true), S_OK);
  ASSERT_EQ(version6.Write("MainApp", recorder_.c_str()), S_OK);
  char fullPath[MAX_PATH] = {};
  GetFullPathNameA("clip.kvf", MAX_PATH, fullPath, nullptr);
  char here[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, here);
  ASSERT_EQ(LaunchUrl("clip.kvf", "/play"), S_OK);
  const std::string line = Lines(1).at(0);
  const std::string recorderFolder = recorder_.substr(0, recorder_.find_last_of('\\'));
  // The recorder's line starts with the folder it ran in, up to the bar.
  EXPECT_EQ(line.substr(0, line.find('|')), recorderFolder);
  EXPECT_NE(line.find(std::string("/play /nb ") + fullPath), std::string::npos) << line;
  char after[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, after);
  EXPECT_STREQ(after, here);

  // From here the preferences of 7.1 are read, and the program stored for 6.0 no longer counts.
  SetClassesValue("Software\\Morvane\\TaviPlayer\\CurrentVersion", "7.1");
  EXPECT_TRUE(IsPlayerInstalled());
  EXPECT_EQ(LaunchUrl("clip.kvf", ""), E_FAIL);  // 7.1 names no player
  RegistryPreferenceStore version71;
  ASSERT_EQ(version71.Init("Morvane", "TaviPlayer", 7, 1, true), S_OK);
  ASSERT_EQ(version71.Write("MainApp", recorder_.c_str()), S_OK);
  EXPECT_EQ(LaunchUrl("clip.kvf", ""), S_OK);
  EXPECT_EQ(Lines(2).size(), 2u);
}
